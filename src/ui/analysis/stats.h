#pragma once
// The Statistics window: the deck or the main window's shown list counted by card type and by
// rarity, recounted every time the window becomes the active one.

#include <array>

#include "core/analysis/statistics.h"
#include "ui/analysis/analysis_window.h"

namespace tessar {

// What the Statistics window counts.
enum class StatsOfDeck { ShownList, Deck };

class Tstatsf : public AnalysisWindow {
    Q_OBJECT

public:
    Tstatsf(const Forms& forms, Dialogs& dialogs);

    // The main window's "Statistics": counts the shown list; shows the window in front.
    void showCountingShownList();
    // The Deck Creator's "Statistics": counts the deck; shows the window in front.
    void showCountingDeck();

    // The ten list boxes and count labels in the order of the count (see statistics.h).
    const std::array<ListBox*, kStatisticsLists>& lists() const { return m_lists; }
    const std::array<QLabel*, kStatisticsLists>& counts() const { return m_counts; }
    TFlatButton* bex() const { return m_bex; }

    void FormActivate() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showCounting(StatsOfDeck statsOfDeck);

    std::array<ListBox*, kStatisticsLists> m_lists{};
    std::array<QLabel*, kStatisticsLists> m_counts{};
    TFlatButton* m_bex = nullptr;
};

}  // namespace tessar
