/*
 * Enters the enemy and hazard types into the shared component registry. Vase and Banana need lines
 * of their own beside their base Damageable, since each is named in files by its own kTypeName.
 */
#include "game/enemies/EnemyComponents.h"

#include "engine/core/ComponentType.h"
#include "game/enemies/Banana.h"
#include "game/enemies/Damageable.h"
#include "game/enemies/Rock.h"
#include "game/enemies/Skeleton.h"
#include "game/enemies/Spawner.h"
#include "game/enemies/Vase.h"
#include "game/enemies/moveableSkeleton.h"

namespace game {

void RegisterEnemyComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<Skeleton>();
    registry.Register<Spawner>();
    registry.Register<Damageable>();
    registry.Register<Vase>();
    registry.Register<Banana>();
    registry.Register<Rock>();
    registry.Register<moveableSkeleton>();
}

}  // namespace game
