/*
 * Measures a label's text in its own font and resizes the label to it, with a minimum size.
 */
#include "ui/main/label_fit.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

namespace tessar {

void fitLabelToText(QLabel* label) {
    const QFontMetrics metrics(label->font());
    const QRect bounds = metrics.boundingRect(QRect(0, 0, 100000, 100000),
                                              Qt::AlignLeft | Qt::AlignTop, label->text());
    // Empty text would otherwise give no width.
    label->resize(std::max(bounds.width(), metrics.horizontalAdvance(QLatin1Char(' '))),
                  std::max(bounds.height(), metrics.height()));
}

}  // namespace tessar
