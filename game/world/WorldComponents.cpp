#include "game/world/WorldComponents.h"

#include "engine/core/ComponentType.h"
#include "game/world/FollowCamera.h"
#include "game/world/Parallax.h"
#include "game/world/Tutorial.h"

namespace game {

void RegisterWorldComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<Parallax>();
    registry.Register<FollowCamera>();
    registry.Register<Tutorial>();
}

}  // namespace game
