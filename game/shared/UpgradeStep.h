#pragma once

#include "game/shared/PirateStat.h"

namespace game {

// Each stat of each pirate can be upgraded this many times.
inline constexpr int kUpgradesPerStat = 5;

// What one upgrade adds to a stat, from the pirate's base value of it (his template's): every
// upgrade of the stat adds the same, rounded to the nearest whole number, a half to the even
// one. At least 1: an upgrade that would round to nothing (base protection 2 gives 0.5) still
// adds something for its coins.
int UpgradeStep(PirateStat stat, float base);

// The most a saved upgrade sum of the stat can hold: every upgrade bought.
int FullUpgradeSum(PirateStat stat, float base);

}  // namespace game
