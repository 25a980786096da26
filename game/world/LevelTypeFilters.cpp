#include "game/world/LevelTypeFilters.h"

#include "engine/runtime/Engine.h"
#include "game/level/LevelController.h"

namespace game {

void LevelTypeFilter::OnStart() {
    // Outside a level (no controller) everything stays.
    const LevelController* level = tree().FindFirst<LevelController>();
    if (level && level->gameMode == goneIn_) tree().Destroy(object());
}

}  // namespace game
