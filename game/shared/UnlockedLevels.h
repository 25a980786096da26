#pragma once

namespace engine {
class PreferencesStore;
}

namespace game {

// The number of the last level of the campaign: winning it unlocks one past it.
inline constexpr int kLastLevel = 23;

// The saved highest unlocked level as play reads it: 0 when never written, held to what play
// can reach, 0 to one past the last level.
int SavedUnlockedLevels(const engine::PreferencesStore& prefs);

}  // namespace game
