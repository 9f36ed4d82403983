#pragma once
// The few process-wide values that pass between the windows.

#include <string>

namespace tessar {

struct SharedState {
    bool DeckModified = false;
    std::string DeckName;
    bool OpenDeckAtStart = false;
    int StatsOfDeck = 0;  // 1 = the deck, 0 = the shown list
    bool DeckOnTop = false;
};

// The one instance the windows share.
SharedState& shared();

}  // namespace tessar
