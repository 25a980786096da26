/*
 * A negative saved total counts as 0 before delta is added: a saved -5 plus 10 stores 10.
 */
#include "game/shared/SavedCoins.h"

#include "engine/prefs/PreferencesStore.h"
#include "game/shared/SavedKeys.h"
#include "game/shared/SavedTotal.h"

namespace game {

void AddSavedCoins(engine::PreferencesStore& prefs, int delta) {
    prefs.SetInt(SavedKeys::kCash, AddToTotal(PlayableTotal(prefs.GetInt(SavedKeys::kCash)), delta));
}

}  // namespace game
