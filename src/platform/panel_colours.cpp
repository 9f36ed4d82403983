/*
 * Changes three roles of a widget's palette and keeps the rest.
 */
#include "platform/panel_colours.h"

#include <QPalette>
#include <QWidget>

namespace tessar {

void setPanelColours(QWidget* panel, const QColor& colour) {
    // Without this, a plain child widget would not paint its Window colour.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::white);
    panel->setPalette(palette);
}

}  // namespace tessar
