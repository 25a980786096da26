#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/SceneTree.h"
#include "engine/data/FieldTraits.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {
namespace {

// Box2D cannot weigh a box without area.
constexpr float kMinHalfExtent = 0.001f;
// Far below anything visible, above float rounding even a few thousand units from the origin.
constexpr float kCenterSlack = 1e-3f;
constexpr float kAngleSlack = 1e-2f;  // degrees
constexpr float kScaleSlack = 1e-5f;  // relative

}  // namespace

bool Collider::Placement::Matches(const Placement& other) const {
    auto near = [](float a, float b, float slack) { return std::abs(a - b) <= slack; };
    return near(center.x, other.center.x, kCenterSlack) && near(center.y, other.center.y, kCenterSlack) &&
           near(angle, other.angle, kAngleSlack) &&
           near(scale.x, other.scale.x, kScaleSlack * std::abs(scale.x)) &&
           near(scale.y, other.scale.y, kScaleSlack * std::abs(scale.y));
}

void Collider::SetOffset(Vec2 offset) {
    offset_ = offset;
    RefreshShape();
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    // A new fixture rather than b2Fixture::SetSensor: that one can end a contact without
    // telling, which would leave a pair counted as touching.
    if (fixture_) {
        Detach();
        Attach();
    }
}

void Collider::OnEnable() { Attach(); }

void Collider::OnDisable() { Detach(); }

Collider::Placement Collider::ComputePlacement() const {
    const Transform& at = transform();
    Placement placement;
    placement.scale = at.lossyScale();
    const SceneObject* carrier = body_ ? &body_->object() : &object();
    if (carrier == &object()) {
        placement.center = {offset_.x * placement.scale.x, offset_.y * placement.scale.y};
        return placement;
    }
    const Transform& carrierAt = carrier->transform();
    float carrierRotation = carrierAt.rotation();
    placement.center = (at.TransformPoint(offset_) - carrierAt.position()).Rotated(-carrierRotation);
    placement.angle = at.rotation() - carrierRotation;
    return placement;
}

void Collider::Attach() {
    if (fixture_) return;
    auto& impl = Subsystem<PhysicsWorld>().impl();
    Body* carrier = GetComponentInParent<Body>();
    b2Body* target = nullptr;
    if (carrier && carrier->inWorld()) {
        body_ = carrier;
        target = carrier->link_.body;
    } else {
        // Not yet (or no longer) carried: a static body of its own, until a Body takes it.
        body_ = nullptr;
        const Transform& at = transform();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = physics::ToB2(at.position());
        def.angle = at.rotation() * physics::kRadiansPerDegree;
        own_.body = impl.world.CreateBody(&def);
        own_.object = &object();
        own_.position = at.position();
        own_.rotation = at.rotation();
        impl.AddLink(own_);
        target = own_.body;
    }

    placement_ = ComputePlacement();
    b2CircleShape circle;
    b2PolygonShape box;
    b2Shape& shape = shape_ == Shape::Circle ? static_cast<b2Shape&>(circle) : static_cast<b2Shape&>(box);
    WriteShape(shape, placement_);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1.0f;
    def.isSensor = isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = target->CreateFixture(&def);
    fixtureSerial_ = impl.nextFixtureSerial++;
    if (order_ == 0) order_ = impl.nextColliderOrder++;
    impl.AddCollider(*this);
    if (body_) body_->ApplyMass();
    if (target->GetType() == b2_staticBody)
        impl.WakeAround(*fixture_);
    else
        target->SetAwake(true);
}

void Collider::Detach() {
    if (!fixture_) return;
    auto& impl = Subsystem<PhysicsWorld>().impl();
    impl.RemoveCollider(*this);
    b2Fixture* fixture = fixture_;
    b2Body* target = fixture->GetBody();
    // Box2D ends the fixture's contacts here; the news names this collider and its body.
    target->DestroyFixture(fixture);
    fixture_ = nullptr;
    if (own_.body) {
        impl.RemoveLink(own_);
        impl.world.DestroyBody(own_.body);
        own_ = {};
    } else if (body_ && !body_->object().isDestroyed()) {  // a body that goes too needs no new mass
        body_->ApplyMass();
        target->SetAwake(true);
    }
    body_ = nullptr;
    impl.Deliver();
}

void Collider::RefreshShape() {
    if (fixture_) Reshape(ComputePlacement());
}

void Collider::Reshape(const Placement& placement) {
    // In place, so contacts that still touch go on without a leave and a new enter.
    placement_ = placement;
    WriteShape(*fixture_->GetShape(), placement_);
    b2Body& target = *fixture_->GetBody();
    if (body_)
        body_->ApplyMass();
    // Same pose: this only refits the fixture's bounds in the broad phase.
    target.SetTransform(target.GetPosition(), target.GetAngle());
    auto& impl = Subsystem<PhysicsWorld>().impl();
    if (target.GetType() == b2_staticBody)
        impl.WakeAround(*fixture_);
    else
        target.SetAwake(true);
}

// ---- Shapes

void CircleCollider::Describe(TypeBuilder<CircleCollider>& type) {
    DescribeCollider(type);
    type.Field("radius", &CircleCollider::radius_);
}

void CircleCollider::SetRadius(float radius) {
    radius_ = radius;
    RefreshShape();
}

void CircleCollider::WriteShape(b2Shape& shape, const Placement& placement) const {
    auto& circle = static_cast<b2CircleShape&>(shape);
    float scale = std::max(std::abs(placement.scale.x), std::abs(placement.scale.y));
    circle.m_radius = std::max(0.0f, radius_ * scale);
    circle.m_p = physics::ToB2(placement.center);
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    DescribeCollider(type);
    type.Field("size", &BoxCollider::size_);
}

void BoxCollider::SetSize(Vec2 size) {
    size_ = size;
    RefreshShape();
}

void BoxCollider::WriteShape(b2Shape& shape, const Placement& placement) const {
    auto& box = static_cast<b2PolygonShape&>(shape);
    float halfWidth = std::max(kMinHalfExtent, std::abs(size_.x * placement.scale.x) * 0.5f);
    float halfHeight = std::max(kMinHalfExtent, std::abs(size_.y * placement.scale.y) * 0.5f);
    box.SetAsBox(halfWidth, halfHeight, physics::ToB2(placement.center), placement.angle * physics::kRadiansPerDegree);
}

}  // namespace engine
