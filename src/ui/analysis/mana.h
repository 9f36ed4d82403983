#pragma once
// The Mana slots window: the deck laid out by mana cost with each slot's share of the laid-out
// cards, again every time the window becomes the active one.

#include <array>

#include "core/analysis/mana_slots.h"
#include "ui/analysis/analysis_window.h"

namespace tessar {

class Tmanaf : public AnalysisWindow {
    Q_OBJECT

public:
    Tmanaf(const Forms& forms, Dialogs& dialogs);

    // The Deck Creator's "Mana slots": shows the window in front.
    void showLayingOut();

    // The ten list boxes and percentage labels in the order of the layout (see mana_slots.h).
    const std::array<ListBox*, kManaLists>& lists() const { return m_lists; }
    const std::array<QLabel*, kManaLists>& percentages() const { return m_percentages; }
    TFlatButton* FlatButton1() const { return m_flatButton1; }

    void FormActivate() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::array<ListBox*, kManaLists> m_lists{};
    std::array<QLabel*, kManaLists> m_percentages{};
    TFlatButton* m_flatButton1 = nullptr;
};

}  // namespace tessar
