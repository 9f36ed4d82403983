#pragma once
// The flat buttons of the main window: silver frame, white under the mouse, sky blue pressed.

#include <QString>

class QWidget;

namespace tessar {

class TFlatButton;

TFlatButton* makeMainButton(const QString& caption, QWidget* parent);

}  // namespace tessar
