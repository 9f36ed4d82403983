/*
 * Builds a column of radio buttons whose group ids are their item positions, and remembers the
 * last choice in m_chosen so that only a change is emitted.
 */
#include "platform/widgets/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tessar {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), m_buttons(new QButtonGroup(this)) {
    // Equal stretch gives every item an equal share of the height, like a classic radio group.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 0, 4, 0);
    column->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        m_buttons->addButton(button, i);
        column->addWidget(button, 1);
    }
    connect(m_buttons, &QButtonGroup::idClicked, this, [this](int index) {
        // The button is already checked by now, so only m_chosen still holds the previous choice.
        if (index == m_chosen) return;
        m_chosen = index;
        emit itemClicked(index);
    });
}

int RadioGroup::itemIndex() const {
    return m_buttons->checkedId();
}

void RadioGroup::setItemIndex(int index) {
    QAbstractButton* button = m_buttons->button(index);
    if (button == nullptr) return;
    button->setChecked(true);
    // setChecked() does not fire idClicked, so this is set by hand: otherwise, going from 0 to 2
    // here, a later click on 0 would go unreported.
    m_chosen = index;
}

}  // namespace tessar
