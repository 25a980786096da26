#include "game/level/End.h"

#include "engine/physics/Collider.h"
#include "engine/runtime/Engine.h"
#include "game/level/LevelController.h"
#include "game/pirate/Pirate.h"

namespace game {

void End::OnTriggerEnter(engine::Collider& other) {
    // The pirate's trigger zones (attack reach and the like) must not win the level.
    if (other.isTrigger() || !PirateOf(other)) return;
    if (auto* level = tree().FindFirst<LevelController>()) level->Victory();
}

}  // namespace game
