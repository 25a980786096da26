#include "game/world/WorldComponents.h"

#include "engine/core/ComponentType.h"
#include "game/world/FollowCamera.h"
#include "game/world/Parallax.h"

namespace game {

void RegisterWorldComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<Parallax>();
    registry.Register<FollowCamera>();
}

}  // namespace game
