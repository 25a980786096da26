/*
 * Hands the pirate's component types to the process-wide registry in one pass. ShotTracer is not
 * among them, since ShotTracer::Fire adds it to an object in code. A new component that a scene or
 * template file is to name needs its own line here.
 */
#include "game/pirate/PirateComponents.h"

#include "engine/core/ComponentType.h"
#include "game/pirate/Gun.h"
#include "game/pirate/Pirate.h"
#include "game/pirate/PirateAttackProcessor.h"
#include "game/pirate/PirateAudio.h"
#include "game/pirate/PirateHandle.h"
#include "game/pirate/PirateStats.h"
#include "game/pirate/PlatformerHandle.h"
#include "game/pirate/ShipHandle.h"
#include "game/pirate/SkeletonAudio.h"
#include "game/pirate/Spawn.h"

namespace game {

void RegisterPirateComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<Pirate>();
    registry.Register<Spawn>();
    registry.Register<PirateStats>();
    registry.Register<PirateAttackProcessor>();
    registry.Register<Gun>();
    registry.Register<PlatformerHandle>();
    registry.Register<ShipHandle>();
    registry.Register<PirateHandle>();
    registry.Register<PirateAudio>();
    registry.Register<SkeletonAudio>();
}

}  // namespace game
