#pragma once
// The few values that pass between the windows. The window registry holds them (see forms.h),
// so every set of windows starts from these values.

#include <string>

#include "ui/analysis/stats.h"

namespace tessar {

struct SharedState {
    bool DeckModified = false;
    std::string DeckName;
    bool OpenDeckAtStart = false;
    StatsOfDeck Statistics = StatsOfDeck::ShownList;
    bool DeckOnTop = false;
};

}  // namespace tessar
