#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/physics/PhysicsWorld.h"

class b2Joint;

namespace engine {

class Body;

// Pins a point of this object's Body to a point of another body (or of the world) and lets
// it swing about it. Needs a Body on its own object.
class HingeJoint final : public Behaviour {
public:
    static constexpr const char* kTypeName = "HingeJoint";
    static void Describe(TypeBuilder<HingeJoint>& type);

    // Null pins to the world.
    Body* connectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Body* body);
    // Local to this object.
    Vec2 anchor() const { return anchor_; }
    void SetAnchor(Vec2 anchor);
    // Local to the connected body's object; a world point when pinned to the world.
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vec2 anchor);
    // False while a body is missing, and for good once the connected body has been destroyed.
    bool isJoined() const { return joint_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct PhysicsWorld::Impl;

    void Join();
    bool TryJoin();
    void Unjoin();
    void Rejoin();

    Ref<Body> connectedBody_;
    Vec2 anchor_;
    Vec2 connectedAnchor_;
    b2Joint* joint_ = nullptr;
    bool waiting_ = false;  // in the world's list of joints waiting for their bodies
    bool broken_ = false;   // the connected body went away; only a new one mends it
};

}  // namespace engine
