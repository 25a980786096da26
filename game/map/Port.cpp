/*
 * Copies the saved progress during creation, so that the gates find it ready in their OnStart.
 */
#include "game/map/Port.h"

#include "engine/prefs/PreferencesStore.h"
#include "engine/runtime/Engine.h"
#include "game/shared/UnlockedLevels.h"

namespace game {

void Port::OnCreate() { countUnlockedLevels = SavedUnlockedLevels(Subsystem<engine::PreferencesStore>()); }

}  // namespace game
