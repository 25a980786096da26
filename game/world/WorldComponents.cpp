#include "game/world/WorldComponents.h"

#include "engine/core/ComponentType.h"
#include "game/world/CameraScript.h"
#include "game/world/Parallax.h"
#include "game/world/PixelPerfectCam.h"
#include "game/world/Tutorial.h"
#include "game/world/changeCameraSize.h"

namespace game {

void RegisterWorldComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<Parallax>();
    registry.Register<CameraScript>();
    registry.Register<PixelPerfectCam>();
    registry.Register<changeCameraSize>();
    registry.Register<Tutorial>();
}

}  // namespace game
