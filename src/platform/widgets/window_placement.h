#pragma once
// Where the windows first appear.

class QWidget;

namespace tessar {

// Moves the window so that it stands in the middle of the primary screen.
void centreOnScreen(QWidget* window);

}  // namespace tessar
