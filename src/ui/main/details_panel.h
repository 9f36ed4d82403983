#pragma once
// The details and search panel of the main window: every field of the current card in labelled
// rows, the mana symbols, the edition icon, and the name search's controls.

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollArea>
#include <QWidget>
#include <array>
#include <vector>

#include "core/catalogue/card.h"
#include "platform/widgets/uniform_list_view.h"

namespace tessar {

class EditionIconList;
class NameListModel;
class RadioGroup;

class DetailsPanel : public QWidget {
    Q_OBJECT
public:
    explicit DetailsPanel(QWidget* parent = nullptr);

    // Fills the rows from the card in their order; a missing field throws and leaves the rows
    // from there on as they were.
    void showCard(const Card& card, const EditionIconList& icons);
    void removeManaSymbols();
    const std::vector<QLabel*>& manaSymbols() const { return m_manaSymbols; }

    // Value labels in row order: name, colour, mana, type, power, card text, flavour, artist,
    // rarity, number, edition.
    QLabel* valueLabel(std::size_t row) const { return m_values.at(row); }
    QLabel* edimg() const { return m_edimg; }
    QScrollArea* ScrollBox1() const { return m_scrollBox1; }

    QLineEdit* Edit1() const { return m_edit1; }
    RadioGroup* rg1() const { return m_rg1; }
    UniformListView* lbd() const { return m_lbd; }
    NameListModel* lbdModel() const { return m_lbdModel; }

protected:
    // The closed drop list, zero pixels high, takes no focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildRows();
    void buildSearch();
    void setValue(std::size_t row, std::string_view text);
    void showEditionIcon(int editionIcon, const EditionIconList& icons);
    void showManaSymbols(std::string_view cost);

    std::vector<QLabel*> m_values;
    QScrollArea* m_scrollBox1 = nullptr;
    QLabel* m_edimg = nullptr;
    std::vector<QLabel*> m_manaSymbols;
    std::array<QPixmap, 5> m_symbolPictures;
    QColor m_rarityColour = Qt::white;

    QLineEdit* m_edit1 = nullptr;
    RadioGroup* m_rg1 = nullptr;
    UniformListView* m_lbd = nullptr;
    NameListModel* m_lbdModel = nullptr;
};

}  // namespace tessar
