#pragma once
// The one label of the program's windows. Its text is shown as typed, never read as rich text:
// a card's fields, file names and the environment may hold "<img src=...>" or "<b>".

#include <QLabel>

namespace tessar {

class PlainLabel : public QLabel {
public:
    explicit PlainLabel(QWidget* parent = nullptr);
    explicit PlainLabel(const QString& text, QWidget* parent = nullptr);
};

}  // namespace tessar
