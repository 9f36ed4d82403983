#pragma once
// A dotted focus frame for a control whose style draws none (a frameless scroll box).

class QWidget;

namespace tessar {

// While `control` has the focus, a dotted frame in the text colour runs along its inner edge,
// over its contents; it takes no clicks.
void markFocus(QWidget* control);

}  // namespace tessar
