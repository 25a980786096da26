/*
 * Fans one call out to the registration functions of the seven component groups, so start-up code
 * needs no knowledge of single types. A new component belongs in its group's function.
 */
#include "game/GameComponents.h"

#include "game/enemies/EnemyComponents.h"
#include "game/level/LevelComponents.h"
#include "game/map/MapComponents.h"
#include "game/meta/MetaComponents.h"
#include "game/pirate/PirateComponents.h"
#include "game/services/ServiceComponents.h"
#include "game/world/WorldComponents.h"

namespace game {

void RegisterGameComponents() {
    RegisterLevelComponents();
    RegisterPirateComponents();
    RegisterEnemyComponents();
    RegisterWorldComponents();
    RegisterMetaComponents();
    RegisterMapComponents();
    RegisterServiceComponents();
}

}  // namespace game
