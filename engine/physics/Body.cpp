#include "engine/physics/Body.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/SceneTree.h"
#include "engine/data/FieldTraits.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Weighing.h"

namespace engine {
namespace {

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
        case BodyType::Dynamic: break;
    }
    return b2_dynamicBody;
}

}  // namespace

void Body::Describe(TypeBuilder<Body>& type) {
    // Before colliders and joints, so they find their body already in the world. Neither a
    // mass (0 weighs by the shapes) nor a drag is ever negative: the physics refuses both.
    type.Order(-1000)
        .Field("bodyType", &Body::bodyType_)
        .Field("mass", &Body::mass_, Span{0.0, kNumberLimit})
        .Field("gravityScale", &Body::gravityScale_)
        .Field("linearDrag", &Body::linearDrag_, Span{0.0, kNumberLimit})
        .Field("fixedRotation", &Body::fixedRotation_)
        .Field("velocity", &Body::velocity_);
}

void Body::OnCreate() {
    auto& impl = Subsystem<PhysicsWorld>().impl();
    const Transform& at = transform();
    b2BodyDef def;
    def.type = ToB2(bodyType_);
    def.position = physics::ToB2(at.position());
    def.angle = at.rotation() * physics::kRadiansPerDegree;
    def.linearVelocity = physics::ToB2(velocity_);
    def.linearDamping = linearDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = fixedRotation_;
    // Colliders may attach while the body is disabled; OnEnable switches it on.
    def.enabled = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    link_.body = impl.world.CreateBody(&def);
    link_.object = &object();
    link_.position = at.position();
    link_.rotation = at.rotation();
    impl.AddLink(link_);
    ApplyMass();
    AdoptColliders();
}

void Body::AdoptColliders() {
    // Colliders below that came into the world before this body stand on their own (or on a
    // body further up); they belong to this one now.
    for (Collider* collider : object().GetComponentsInChildren<Collider>())
        if (collider->fixture_ && collider->body_ != this && collider->GetComponentInParent<Body>() == this) {
            collider->Detach();
            collider->Attach();
        }
}

void Body::OnEnable() {
    if (!inWorld()) return;
    auto& impl = Subsystem<PhysicsWorld>().impl();
    impl.PullFromObject(link_);
    link_.body->SetEnabled(true);
    if (link_.body->GetType() == b2_staticBody)
        impl.WakeAround(*link_.body);
    else
        link_.body->SetAwake(true);
}

void Body::OnDisable() {
    if (!inWorld()) return;
    // Box2D drops the body's contacts here, which ends its triggers.
    link_.body->SetEnabled(false);
    Subsystem<PhysicsWorld>().impl().Deliver();
}

void Body::OnDestroy() {
    if (!inWorld()) return;
    auto& impl = Subsystem<PhysicsWorld>().impl();
    b2Body* body = link_.body;
    impl.RemoveLink(link_);
    link_ = {};
    // Colliders still on it leave their contacts now; one that lives on (moved elsewhere in
    // the tree) stands on its own from here.
    std::vector<Ref<Collider>> carried;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        carried.emplace_back(physics::ColliderOf(*fixture));
    for (const Ref<Collider>& ref : carried) {
        Collider* collider = ref.Get();
        if (!collider || !collider->fixture_) continue;
        collider->Detach();
        if (collider->isActiveAndEnabled() && !collider->object().isDestroyed()) collider->Attach();
    }
    impl.world.DestroyBody(body);
}

void Body::ApplyMass() {
    b2Body* body = link_.body;
    if (!body || body->GetType() != b2_dynamicBody) return;
    std::vector<physics::ShapeWeight> shapes;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        const Collider& collider = *physics::ColliderOf(*fixture);
        shapes.push_back(collider.Weigh(collider.placement_));
    }
    if (auto weighed = physics::WeighBody(shapes, mass_))
        body->SetMassData(&*weighed);
    else
        body->ResetMassData();  // weightless: the physics' own default
}

void Body::SetBodyType(BodyType type) {
    bodyType_ = type;
    if (!inWorld()) return;
    // Box2D drops the body's contacts on a change of type; triggers leave and enter again.
    link_.body->SetType(ToB2(type));
    ApplyMass();
    Subsystem<PhysicsWorld>().impl().Deliver();
}

float Body::mass() const {
    if (mass_ > 0.0f) return mass_;
    return inWorld() ? link_.body->GetMass() : 0.0f;
}

void Body::SetMass(float mass) {
    mass_ = mass;
    ApplyMass();
}

void Body::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (!inWorld()) return;
    link_.body->SetGravityScale(scale);
    link_.body->SetAwake(true);
}

void Body::SetLinearDrag(float drag) {
    linearDrag_ = drag;
    if (inWorld()) link_.body->SetLinearDamping(drag);
}

void Body::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (!inWorld()) return;
    link_.body->SetFixedRotation(fixed);  // resets the mass data
    ApplyMass();
}

Vec2 Body::velocity() const { return inWorld() ? physics::FromB2(link_.body->GetLinearVelocity()) : velocity_; }

void Body::SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (!inWorld()) return;
    link_.body->SetLinearVelocity(physics::ToB2(velocity));
    link_.body->SetAwake(true);
}

void Body::AddForce(Vec2 force) {
    if (inWorld()) link_.body->ApplyForceToCenter(physics::ToB2(force), true);
}

void Body::AddImpulse(Vec2 impulse) {
    if (inWorld()) link_.body->ApplyLinearImpulseToCenter(physics::ToB2(impulse), true);
}

Vec2 Body::position() const { return inWorld() ? physics::FromB2(link_.body->GetPosition()) : transform().position(); }

}  // namespace engine
