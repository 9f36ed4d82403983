/*
 * Makes and colours the widgets that the windows have in common. Both public button makers go
 * through one helper and differ only in the frame colours they hand it. The palette setters for
 * text and edit boxes change single roles in a copy of the widget's palette, while a panel gets a
 * whole new one. Widgets made here belong to the parent passed in.
 */
#include "platform/widgets/look.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QWidget>
#include <algorithm>

#include "platform/widgets/flat_button.h"

namespace tessar {

namespace {

const QColor kSkyBlue(166, 202, 240);
// The pale yellow of hints and drop lists.
const QColor kInfoBackground(255, 255, 225);

TFlatButton* makeFlatButton(const QString& caption, const QRect& place, const QColor& bounds,
                            const QColor& selected, QWidget* parent) {
    auto* button = new TFlatButton(parent);
    button->setText(caption);
    button->setGeometry(place);
    button->setBoundsColor(bounds);
    button->setSelectedColor(selected);
    button->setClickedColor(kSkyBlue);
    button->setAlternativeFill(true);
    return button;
}

}  // namespace

void setPanelColours(QWidget* panel, const QColor& colour) {
    // A plain child widget paints no background by itself; without this the parent would show
    // through.
    panel->setAutoFillBackground(true);
    // Every colour comes from the panel's own, none from the desktop's theme: a dark theme
    // would turn the check and radio boxes on these fixed colours dark and their marks faint.
    QPalette palette(colour);
    // The constructor derives all roles from the one colour, so these exceptions must follow it.
    // Without a colour group given, each holds for active, inactive and disabled widgets alike.
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::ToolTipBase, kInfoBackground);
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::PlaceholderText, Qt::darkGray);
    panel->setPalette(palette);
}

QWidget* makePanel(const QRect& place, const QColor& colour, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setGeometry(place);
    setPanelColours(panel, colour);
    return panel;
}

TFlatButton* makeSilverButton(const QString& caption, const QRect& place, QWidget* parent) {
    return makeFlatButton(caption, place, QColor(192, 192, 192), Qt::white, parent);
}

TFlatButton* makeLimeButton(const QString& caption, const QRect& place, QWidget* parent) {
    return makeFlatButton(caption, place, QColor(0, 255, 0), QColor(255, 255, 0), parent);
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void fitLabelToText(QLabel* label) {
    const QFontMetrics metrics(label->font());
    // The huge rectangle leaves room for any label; lines break only at the text's own line
    // breaks.
    const QRect bounds = metrics.boundingRect(QRect(0, 0, 100000, 100000),
                                              Qt::AlignLeft | Qt::AlignTop, label->text());
    // Empty text has empty bounds, so the width of a space and the height of one line are the
    // least size.
    label->resize(std::max(bounds.width(), metrics.horizontalAdvance(QLatin1Char(' '))),
                  std::max(bounds.height(), metrics.height()));
}

void tieCaption(QLabel* caption, QWidget* control) {
    // "R&D" is stored as "R&&D" and shown as "R&D". Call this once for a text: a second call would
    // double the ampersands again.
    caption->setText(caption->text().replace(u'&', QStringLiteral("&&")));
    caption->setBuddy(control);
}

void setWhiteEditPalette(QWidget* edit) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    edit->setPalette(palette);
}

QFrame* makeBevel(const QRect& place, QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setGeometry(place);
    // The line runs through the middle of the rectangle's height; the rest of the rectangle stays
    // empty.
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    return line;
}

}  // namespace tessar
