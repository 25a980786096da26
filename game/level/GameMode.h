#pragma once

namespace game {

// How a level is played: decided by the level controller when it is created.
enum class GameMode { Platformer = 0, Ship = 1 };

}  // namespace game
