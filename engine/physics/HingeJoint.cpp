#include "engine/physics/HingeJoint.h"

#include "engine/core/SceneObject.h"
#include "engine/core/SceneTree.h"
#include "engine/data/FieldTraits.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/system/Log.h"

namespace engine {
namespace {

// A world point in the frame of a body standing at its object's pose (unscaled, as Box2D
// keeps it).
b2Vec2 InBodyFrame(const SceneObject& object, Vec2 world) {
    const Transform& at = object.transform();
    return physics::ToB2((world - at.position()).Rotated(-at.rotation()));
}

}  // namespace

void HingeJoint::Describe(TypeBuilder<HingeJoint>& type) {
    // After bodies: both ends are usually in the world by the time it joins them.
    type.Order(-800)
        .Field("connectedBody", &HingeJoint::connectedBody_)
        .Field("anchor", &HingeJoint::anchor_)
        .Field("connectedAnchor", &HingeJoint::connectedAnchor_);
}

void HingeJoint::SetConnectedBody(Body* body) {
    connectedBody_ = body;
    broken_ = false;
    Rejoin();
}

void HingeJoint::SetAnchor(Vec2 anchor) {
    anchor_ = anchor;
    Rejoin();
}

void HingeJoint::SetConnectedAnchor(Vec2 anchor) {
    connectedAnchor_ = anchor;
    Rejoin();
}

void HingeJoint::OnEnable() { Join(); }

void HingeJoint::OnDisable() {
    Subsystem<PhysicsWorld>().impl().RemoveWaitingJoint(*this);
    Unjoin();
}

void HingeJoint::Join() {
    if (TryJoin()) return;
    // A body added later (or made later in this frame) is picked up before the next step.
    Subsystem<PhysicsWorld>().impl().AddWaitingJoint(*this);
    if (!GetComponent<Body>()) Log::Write("HingeJoint on '" + object().name() + "' waits for a Body on its object");
}

void HingeJoint::Rejoin() {
    if (!isActiveAndEnabled()) return;
    Unjoin();
    Join();
}

bool HingeJoint::TryJoin() {
    if (joint_) return true;
    if (broken_) return true;  // nothing to wait for
    Body* own = GetComponent<Body>();
    Body* other = connectedBody_.Get();
    if (!own || !own->inWorld() || (other && !other->inWorld())) return false;
    if (other == own) return true;  // Box2D cannot join a body to itself

    auto& impl = Subsystem<PhysicsWorld>().impl();
    b2RevoluteJointDef def;
    def.bodyA = other ? other->link_.body : impl.ground;
    def.bodyB = own->link_.body;
    def.localAnchorA = other ? InBodyFrame(other->object(), other->transform().TransformPoint(connectedAnchor_))
                             : physics::ToB2(connectedAnchor_);
    def.localAnchorB = InBodyFrame(own->object(), transform().TransformPoint(anchor_));
    float angleA = other ? other->transform().rotation() : 0.0f;
    def.referenceAngle = (own->transform().rotation() - angleA) * physics::kRadiansPerDegree;
    def.collideConnected = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    joint_ = impl.world.CreateJoint(&def);
    own->link_.body->SetAwake(true);
    return true;
}

void HingeJoint::Unjoin() {
    if (!joint_) return;
    Subsystem<PhysicsWorld>().impl().world.DestroyJoint(joint_);
    joint_ = nullptr;
}

}  // namespace engine
