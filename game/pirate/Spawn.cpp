/*
 * Reads the saved choice of pirate, checks it against this scene's templates and instantiates the
 * match at its own position. An unusable choice falls back to pirate 0; with no template there
 * either, it logs that and spawns nothing.
 */
#include "game/pirate/Spawn.h"

#include <string>

#include "engine/data/FieldTraits.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Log.h"
#include "game/shared/SavedKeys.h"

namespace game {

void Spawn::Describe(engine::TypeBuilder<Spawn>& type) {
    type.Order(kCreationOrder).Field("pirates", &Spawn::pirates);
}

void Spawn::OnCreate() {
    int selected = Subsystem<engine::PreferencesStore>().GetInt(SavedKeys::kCurrentPirate);
    // The sign and the size are tested before the element is read, and an empty reference in the
    // list counts as unknown too.
    const bool known = selected >= 0 && static_cast<size_t>(selected) < pirates.size() && pirates[selected];
    // Saved data may name a pirate this scene does not list: the first one stands in.
    if (!known) {
        engine::Log::Write("Spawn: no pirate " + std::to_string(selected) + " here; spawning pirate 0");
        selected = 0;
        if (pirates.empty() || !pirates[0]) {
            engine::Log::Write("Spawn: no pirate templates");
            return;
        }
    }
    tree().Instantiate(*pirates[selected], transform().position());
}

}  // namespace game
