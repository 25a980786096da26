#pragma once

#include <utility>

#include "engine/core/EnumNames.h"

namespace game {

// How a level is played: decided by the level controller when it is created.
enum class GameMode { Platformer = 0, Ship = 1 };

}  // namespace game

template <>
struct engine::EnumNames<game::GameMode> {
    static constexpr std::pair<game::GameMode, const char*> kValues[] = {{game::GameMode::Platformer, "Platformer"},
                                                                         {game::GameMode::Ship, "Ship"}};
};
