#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/core/SceneTree.h"
#include "engine/data/FieldTraits.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Weighing.h"

namespace engine {
namespace {

// A box without area is no shape to the physics.
constexpr float kMinHalfExtent = 0.001f;
// However its object is scaled, a shape reaches at most this far from its centre: past it the
// physics' collision maths fails.
constexpr float kMostReach = static_cast<float>(kNumberLimit);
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
    // Weightless to the physics, which would weigh it in floats: its body weighs it (ApplyMass).
    def.density = 0.0f;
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

template <class T>
void Collider::DescribeCollider(TypeBuilder<T>& type) {
    // After bodies, so a body is usually there to attach to.
    type.Order(-900).Field("offset", &Collider::offset_).Field("isTrigger", &Collider::isTrigger_);
}

void CircleCollider::Describe(TypeBuilder<CircleCollider>& type) {
    DescribeCollider(type);
    type.Field("radius", &CircleCollider::radius_);
}

void CircleCollider::SetRadius(float radius) {
    radius_ = radius;
    RefreshShape();
}

float CircleCollider::ScaledRadius(const Placement& placement) const {
    float scale = std::max(std::abs(placement.scale.x), std::abs(placement.scale.y));
    return std::clamp(radius_ * scale, 0.0f, kMostReach);
}

void CircleCollider::WriteShape(b2Shape& shape, const Placement& placement) const {
    auto& circle = static_cast<b2CircleShape&>(shape);
    circle.m_radius = ScaledRadius(placement);
    circle.m_p = physics::ToB2(placement.center);
}

physics::ShapeWeight CircleCollider::Weigh(const Placement& placement) const {
    const double radius = ScaledRadius(placement);
    const double mass = std::numbers::pi * radius * radius;
    return {mass, placement.center.x, placement.center.y, 0.5 * mass * radius * radius};
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    DescribeCollider(type);
    type.Field("size", &BoxCollider::size_);
}

void BoxCollider::SetSize(Vec2 size) {
    size_ = size;
    RefreshShape();
}

Vec2 BoxCollider::HalfExtents(const Placement& placement) const {
    return {std::clamp(std::abs(size_.x * placement.scale.x) * 0.5f, kMinHalfExtent, kMostReach),
            std::clamp(std::abs(size_.y * placement.scale.y) * 0.5f, kMinHalfExtent, kMostReach)};
}

void BoxCollider::WriteShape(b2Shape& shape, const Placement& placement) const {
    auto& box = static_cast<b2PolygonShape&>(shape);
    const Vec2 half = HalfExtents(placement);
    box.SetAsBox(half.x, half.y, physics::ToB2(placement.center), placement.angle * physics::kRadiansPerDegree);
}

physics::ShapeWeight BoxCollider::Weigh(const Placement& placement) const {
    // Turning does not change a box's inertia about its centre.
    const Vec2 half = HalfExtents(placement);
    const double halfWidth = half.x, halfHeight = half.y;
    const double mass = 4.0 * halfWidth * halfHeight;
    return {mass, placement.center.x, placement.center.y,
            mass * (halfWidth * halfWidth + halfHeight * halfHeight) / 3.0};
}

}  // namespace engine
