#include "game/world/Stairs.h"

#include "game/pirate/Pirate.h"
#include "game/pirate/PirateHandle.h"

namespace game {
namespace {

constexpr float kCarry = 0.1f;  // impulse per physics step along (1, 1), at full input

}  // namespace

void Stairs::OnTriggerEnter(engine::Collider& other) {
    if (!PirateOf(other)) return;
    coll = other.GetComponent<engine::Body>();
    isCollided = true;
}

void Stairs::OnTriggerLeave(engine::Collider&) { isCollided = false; }

void Stairs::OnPhysicsStep() {
    // A pirate collider on an object without a body of its own has nothing to carry.
    if (!isCollided || !coll) return;
    const float along = kCarry * PirateHandle::horizontal;
    coll->AddImpulse({along, along});
}

}  // namespace game
