#pragma once

#include "game/shared/PirateStat.h"

namespace engine {
class PreferencesStore;
}

namespace game {

// A pirate's saved upgrade sum of a stat as play reads it, from his base value of the stat:
// within what buying upgrades can have saved.
int SavedUpgradeSum(const engine::PreferencesStore& prefs, int pirate, PirateStat stat, float base);

}  // namespace game
