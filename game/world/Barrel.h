#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"

namespace game {

// A barrel the pirate shoves along: any collider of his touching it pushes it toward +x,
// whichever side he comes from, and raises its dust until it stops. Expects a body on its own
// object and the dust's particle emitter below it.
class Barrel : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Barrel";
    static void Describe(engine::TypeBuilder<Barrel>& type);

    engine::Ref<engine::Body> rigidbody2d;
    bool isMoved = false;  // the dust plays after a shove

    void OnStart() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
