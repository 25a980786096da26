#pragma once

namespace game {

// What the pirate is doing; it drives his animator.
enum class State { idle = 0, run = 1, jump = 2, attack = 3, swim = 4, climb = 5, dead = 6 };

}  // namespace game
