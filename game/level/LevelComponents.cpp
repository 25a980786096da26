/*
 * Enters the level controller, finish zone, UI and keyboard controls into the shared component
 * registry, which has to happen before a scene that names them is loaded.
 */
#include "game/level/LevelComponents.h"

#include "engine/core/ComponentType.h"
#include "game/level/End.h"
#include "game/level/KeyboardControls.h"
#include "game/level/LevelController.h"
#include "game/level/UI.h"

namespace game {

void RegisterLevelComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<LevelController>();
    registry.Register<End>();
    registry.Register<UI>();
    registry.Register<KeyboardControls>();
}

}  // namespace game
