#pragma once

namespace game {

// The index of a stat in the saved upgrade keys and the upgrade menu.
enum class PirateStat { Health = 0, Damage = 1, Protection = 2, SpecialDamage = 3, Luck = 4 };
inline constexpr int kStatCount = 5;

}  // namespace game
