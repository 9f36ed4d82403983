#pragma once
// Keeping a window above all others, and the one rule by which every other window and box of
// the program opens above those.

class QWidget;

namespace tessar {

// Makes the window topmost or normal in its place, at its size and in its shown or hidden
// state. The flag goes to the native window as it stands: setting the widget's flag would
// re-create the window, which hides it, shows it again on top of the others and may move it.
// This is the window's own state: it ends a lift (below), and turning the last topmost window
// normal ends every lift. No change, no effect.
void setTopmost(QWidget* window, bool on);

// Every window and box the program opens comes up above every window of the program that is
// topmost at that moment. While one is, `window` is lifted into the topmost layer too, until it
// opens again with none topmost or the last topmost window turns normal; its own topmost state
// is left alone. A dialog-type window belongs to the highest of those windows (its opener when
// the opener is one of them, else the active one), otherwise to `opener`: the window manager
// stacks a dialog above the window it belongs to as it maps it, so no timing decides where it
// comes up. `opener` is the window that opens it, by default the window of its parent. Run
// just before showing `window`, or before raising it when it is shown already.
void standAboveTopmost(QWidget* window, QWidget* opener = nullptr);

// Shows `window` by that rule, in front and as the active window.
void showAboveTopmost(QWidget* window, QWidget* opener = nullptr);

}  // namespace tessar
