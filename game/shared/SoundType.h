#pragma once

namespace game {

// The sound a character makes; each character's audio decides which clip that means.
enum class SoundType { Attack = 0, Land = 1, Jump = 2, GetCash = 3, MissAttack = 4, Heal = 5, Die = 6 };

}  // namespace game
