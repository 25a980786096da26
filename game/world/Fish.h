#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/physics/Collider.h"

namespace game {

// A fish that swims to and fro along x at one unit a second, bites the pirate when he touches
// it and turns now and then, and always at a collider tagged "FishCollider". Moved by its
// position, not by physics. Expects a sprite renderer on its own object; it bites only with an
// animator there too (state "Bite"). A fish carried by a kinematic body meets only bodies that
// move, so the bounds that turn it are dynamic bodies pinned in place (templates/FishBound).
class Fish : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Fish";
    static void Describe(engine::TypeBuilder<Fish>& type);

    int dir = 1;  // +1 swims toward +x, -1 toward -x

    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Turn();
};

}  // namespace game
