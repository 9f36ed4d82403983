#pragma once
// The look the windows share: the panel colours, the two flat-button styles, text colours,
// labels sized to their text, captions tied to their controls, the white edit box and the sunken
// separator line.

#include <QColor>
#include <QRect>
#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace tessar {

class TFlatButton;

// The main window's side panels and options panel.
inline constexpr QColor kPanelColour{128, 128, 192};
// The main window's details panel and the Deck Creator's button panel.
inline constexpr QColor kBluePanelColour{128, 128, 255};

// A solid colour with white text; boxes and lists on it are white with black text, whatever the
// desktop's theme.
void setPanelColours(QWidget* panel, const QColor& colour);
// A child panel at `place` in the panel colours.
QWidget* makePanel(const QRect& place, const QColor& colour, QWidget* parent);

// Silver frame, white under the mouse, sky blue while pressed: the main window, its program
// panel and the analysis windows.
TFlatButton* makeSilverButton(const QString& caption, const QRect& place, QWidget* parent);
// Lime frame, yellow under the mouse, sky blue while pressed: the Deck Creator.
TFlatButton* makeLimeButton(const QString& caption, const QRect& place, QWidget* parent);

// The colour of a label's (or a group's) own text.
void setTextColour(QWidget* widget, const QColor& colour);
// Sizes the label to its (possibly multi-line) text; an empty label is one space wide.
void fitLabelToText(QLabel* label);
// Ties the caption to the control it names, so that a screen reader reads them together. An
// ampersand in the caption stays a plain character: a caption with a buddy would otherwise take
// it for a shortcut key and hide it.
void tieCaption(QLabel* caption, QWidget* control);
// Black text on white, whatever the style's colours.
void setWhiteEditPalette(QWidget* edit);
// A sunken horizontal line at `place`.
QFrame* makeBevel(const QRect& place, QWidget* parent);

}  // namespace tessar
