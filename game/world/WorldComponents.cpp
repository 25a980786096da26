/*
 * Enters the level world's component types in the engine's shared registry, one Register call for
 * each type. It has to run before a scene or template that names one of these types is built. A
 * new world component needs both its header included here and a line in the function;
 * RandomAnimation.h has neither, as it offers a free function and no component.
 */
#include "game/world/WorldComponents.h"

#include "engine/core/ComponentType.h"
#include "game/world/AnimatedObject.h"
#include "game/world/Barrel.h"
#include "game/world/Bird.h"
#include "game/world/Boat.h"
#include "game/world/CameraScript.h"
#include "game/world/Chest.h"
#include "game/world/DestroyParticles.h"
#include "game/world/Fish.h"
#include "game/world/HideStandalone.h"
#include "game/world/LevelTypeFilters.h"
#include "game/world/Parallax.h"
#include "game/world/PirateParticles.h"
#include "game/world/PixelPerfectCam.h"
#include "game/world/Rum.h"
#include "game/world/Stairs.h"
#include "game/world/Tutorial.h"
#include "game/world/Water2DScript.h"
#include "game/world/WaterPhysics.h"
#include "game/world/WaterReflectableScript.h"
#include "game/world/changeCameraSize.h"

namespace game {

void RegisterWorldComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<Parallax>();
    registry.Register<CameraScript>();
    registry.Register<PixelPerfectCam>();
    registry.Register<changeCameraSize>();
    registry.Register<Chest>();
    registry.Register<Rum>();
    registry.Register<Barrel>();
    registry.Register<Stairs>();
    registry.Register<WaterPhysics>();
    registry.Register<Fish>();
    registry.Register<Boat>();
    // No include above bears the name of this type or the next; LevelTypeFilters.h is the one
    // header that matches no registered type.
    registry.Register<DisableForShip>();
    registry.Register<DisableForPlatphormer>();
    registry.Register<Tutorial>();
    registry.Register<PirateParticles>();
    registry.Register<Bird>();
    registry.Register<AnimatedObject>();
    registry.Register<DestroyParticles>();
    registry.Register<HideStandalone>();
    registry.Register<Water2DScript>();
    registry.Register<WaterReflectableScript>();
}

}  // namespace game
