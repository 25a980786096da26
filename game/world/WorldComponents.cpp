#include "game/world/WorldComponents.h"

#include "engine/core/ComponentType.h"
#include "game/world/AnimatedObject.h"
#include "game/world/Bird.h"
#include "game/world/DestroyParticles.h"
#include "game/world/FollowCamera.h"
#include "game/world/HideStandalone.h"
#include "game/world/LevelTypeFilters.h"
#include "game/world/Parallax.h"
#include "game/world/PirateParticles.h"
#include "game/world/Tutorial.h"
#include "game/world/Water2DScript.h"
#include "game/world/WaterReflectableScript.h"

namespace game {

void RegisterWorldComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<Parallax>();
    registry.Register<FollowCamera>();
    registry.Register<Tutorial>();
    registry.Register<PirateParticles>();
    registry.Register<Bird>();
    registry.Register<AnimatedObject>();
    registry.Register<DestroyParticles>();
    registry.Register<DisableForShip>();
    registry.Register<DisableForPlatphormer>();
    registry.Register<HideStandalone>();
    registry.Register<Water2DScript>();
    registry.Register<WaterReflectableScript>();
}

}  // namespace game
