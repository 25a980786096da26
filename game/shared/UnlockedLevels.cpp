/*
 * Clamps the saved number on every read, so a stored 99 comes back as 24 and a stored -3 as 0.
 */
#include "game/shared/UnlockedLevels.h"

#include <algorithm>

#include "engine/prefs/PreferencesStore.h"
#include "game/shared/SavedKeys.h"

namespace game {

int SavedUnlockedLevels(const engine::PreferencesStore& prefs) {
    return std::clamp(prefs.GetInt(SavedKeys::kCountUnlockedLevels), 0, kLastLevel + 1);
}

}  // namespace game
