/*
 * Makes a captioned flat button in fixed colours, leaving its geometry and click handling to the
 * caller.
 */
#include "ui/main/main_buttons.h"

#include "platform/flat_button.h"

namespace tessar {

TFlatButton* makeMainButton(const QString& caption, QWidget* parent) {
    // The parent owns the button; given null, the caller must delete it.
    auto* button = new TFlatButton(parent);
    button->setText(caption);
    button->setBoundsColor(QColor(192, 192, 192));
    button->setSelectedColor(Qt::white);
    button->setClickedColor(QColor(166, 202, 240));
    button->setAlternativeFill(true);
    return button;
}

}  // namespace tessar
