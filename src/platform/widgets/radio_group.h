#pragma once
// A captioned group of radio buttons in one column, one of which is chosen by its index.

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

namespace tessar {

class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    // The chosen item, or -1 when none is.
    int itemIndex() const;
    // Chooses the item; an index outside the items changes nothing. Emits no signal.
    void setItemIndex(int index);

signals:
    // The user chose another item; clicking the chosen one again reports nothing.
    void itemClicked(int index);

private:
    QButtonGroup* m_buttons;
    int m_chosen = -1;
};

}  // namespace tessar
