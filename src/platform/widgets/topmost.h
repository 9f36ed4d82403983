#pragma once
// Keeping a window above all others.

class QWidget;

namespace tessar {

// Makes the window topmost or normal in its place, at its size and in its shown or hidden
// state. The flag goes to the native window as it stands: setting the widget's flag would
// re-create the window, which hides it, shows it again on top of the others and may move it.
// No change, no effect.
void setTopmost(QWidget* window, bool on);

}  // namespace tessar
