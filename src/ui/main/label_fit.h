#pragma once
// Labels that size themselves to their text, as the panels' value labels do.

class QLabel;

namespace tessar {

// Sizes the label to its (possibly multi-line) text; an empty label is one space wide.
void fitLabelToText(QLabel* label);

}  // namespace tessar
