/*
 * Reset assigns into the one static object, so references bound to its members stay valid.
 */
#include "game/shared/ProcessState.h"

namespace game {

ProcessState& ProcessState::Current() {
    // Built on first use, so static references can bind to it during start-up in whatever order
    // they are initialised.
    static ProcessState state;
    return state;
}

void ProcessState::Reset() { Current() = ProcessState{}; }

}  // namespace game
