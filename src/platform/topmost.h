#pragma once
// Keeping a window above all others. Qt re-creates a window when its stay-on-top flag changes,
// which hides it and may move it.

class QWidget;

namespace tessar {

// Makes the window topmost or normal in its place and at its size, whether it is shown or
// hidden; a hidden window stays hidden, a shown one is shown again. No change, no effect.
void setTopmost(QWidget* window, bool on);

}  // namespace tessar
