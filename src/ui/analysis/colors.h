#pragma once
// The Deck colors window: the deck sorted by the colour letters of each cost, and the lines a
// pick in "Multicolor" draws from that list up to each of the card's colour columns.

#include <array>
#include <vector>

#include "core/analysis/colour_slots.h"
#include "ui/analysis/analysis_window.h"

namespace tessar {

class Tcolorform : public AnalysisWindow {
    Q_OBJECT

public:
    Tcolorform(const Forms& forms, Dialogs& dialogs);

    // The Deck Creator's "Color slots": shows the window modally (the other windows take no
    // input until it closes).
    void showModal();

    // lred, lblack, lwhite, lblue, lgreen, lmulti and their count labels cr ... cm.
    const std::array<ListBox*, kColourCount + 1>& lists() const { return m_lists; }
    const std::array<QLabel*, kColourCount + 1>& counts() const { return m_counts; }
    ListBox* lmulti() const { return m_lists[kMulticolourList]; }
    TFlatButton* FlatButton1() const { return m_flatButton1; }
    // The lines of the last pick, drawn until the next pick or the window closes.
    const std::vector<PickLine>& pickLines() const { return m_pickLines; }

    void FormActivate() override;
    void lmultiClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::array<ListBox*, kColourCount + 1> m_lists{};
    std::array<QLabel*, kColourCount + 1> m_counts{};
    TFlatButton* m_flatButton1 = nullptr;
    bool m_sortedSinceShown = false;
    std::vector<PickLine> m_pickLines;
};

}  // namespace tessar
