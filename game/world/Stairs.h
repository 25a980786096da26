#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"

namespace game {

// A stairs zone: while the pirate is in it, his run input carries him along the diagonal, up
// and right for input to the right, down and left for input to the left. Any collider leaving
// the zone ends the carrying.
class Stairs : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Stairs";

    // The body on the object of the pirate's collider that entered last; kept after leaving.
    engine::Ref<engine::Body> coll;
    bool isCollided = false;

    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerLeave(engine::Collider& other) override;
};

}  // namespace game
