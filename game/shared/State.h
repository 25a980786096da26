#pragma once

#include <utility>

#include "engine/core/EnumNames.h"

namespace game {

// What the pirate is doing; it drives his animator.
enum class State { idle = 0, run = 1, jump = 2, attack = 3, swim = 4, climb = 5, dead = 6 };

}  // namespace game

template <>
struct engine::EnumNames<game::State> {
    static constexpr std::pair<game::State, const char*> kValues[] = {
        {game::State::idle, "idle"},     {game::State::run, "run"},   {game::State::jump, "jump"},
        {game::State::attack, "attack"}, {game::State::swim, "swim"}, {game::State::climb, "climb"},
        {game::State::dead, "dead"}};
};
