/*
 * Gives callers one mutable state by reference.
 */
#include "core/catalogue/shared_state.h"

namespace tessar {

SharedState& shared() {
    // Built on first call, so static initialisers may use it.
    static SharedState state;
    return state;
}

}  // namespace tessar
