#pragma once

#include <gtest/gtest.h>

#include "game/shared/ProcessState.h"

namespace game::testing {

// Every game test starts as a fresh process does: what the game keeps for the whole process
// (the level's pirate, the run input, the games-service binding, the ids) is reset before the
// test and again after it, so no test leaves a trace in the next.
class GameTest : public ::testing::Test {
protected:
    GameTest() { ProcessState::Reset(); }
    ~GameTest() override { ProcessState::Reset(); }
};

}  // namespace game::testing
