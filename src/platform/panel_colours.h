#pragma once
// The look of the windows' coloured panels: a solid colour with white text.

#include <QColor>

class QWidget;

namespace tessar {

void setPanelColours(QWidget* panel, const QColor& colour);

}  // namespace tessar
