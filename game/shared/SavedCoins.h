#pragma once

namespace engine {
class PreferencesStore;
}

namespace game {

// Adds delta to the saved coin total as the menus change it: read at this moment, changed, written
// back at once.
void AddSavedCoins(engine::PreferencesStore& prefs, int delta);

}  // namespace game
