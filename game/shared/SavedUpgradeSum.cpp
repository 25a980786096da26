/*
 * Reads a stat's saved upgrade sum and holds it between 0 and the full sum for that base.
 */
#include "game/shared/SavedUpgradeSum.h"

#include <algorithm>

#include "engine/prefs/PreferencesStore.h"
#include "game/shared/SavedKeys.h"
#include "game/shared/UpgradeStep.h"

namespace game {

int SavedUpgradeSum(const engine::PreferencesStore& prefs, int pirate, PirateStat stat, float base) {
    const int saved = prefs.GetInt(SavedKeys::UpgradeSum(pirate, static_cast<int>(stat)));
    // With a full sum of 50, a saved 80 gives 50 and a saved -5 gives 0.
    return std::clamp(saved, 0, FullUpgradeSum(stat, base));
}

}  // namespace game
