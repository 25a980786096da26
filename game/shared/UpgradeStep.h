#pragma once

#include "game/shared/PirateStat.h"

namespace game {

// Each stat of each pirate can be upgraded this many times.
inline constexpr int kUpgradesPerStat = 5;

// What one upgrade adds to a stat, from the pirate's base value of it (his template's): every
// upgrade of the stat adds the same, rounded to the nearest whole number, a half to the even
// one. Never below 0.
int UpgradeStep(PirateStat stat, float base);

// The most a saved upgrade sum of the stat can hold: every upgrade bought.
int FullUpgradeSum(PirateStat stat, float base);

}  // namespace game
