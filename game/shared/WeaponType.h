#pragma once

namespace game {

// A pirate's weapon: ranged exactly when his object carries a Gun.
enum class WeaponType { Melee = 0, Ranged = 1 };

}  // namespace game
