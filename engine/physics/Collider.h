#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/math/Vec2.h"
#include "engine/physics/BodyLink.h"
#include "engine/physics/PhysicsWorld.h"

class b2Fixture;
class b2Shape;

namespace engine {

class Body;
namespace physics {
struct ShapeWeight;
}

// A shape in the physics world. It moves with the nearest Body on its object or above it;
// with none it stands still at its object (code may still move the object). A trigger
// touches without pushing and reports OnTriggerEnter/OnTriggerLeave to both objects (and to
// the body's object when the collider sits on a child of it).
//
// Physics only notices contacts where at least one side is a dynamic body: two static or
// kinematic shapes never report touching each other. The body is looked up when the collider
// is enabled; after moving the object under another body, disable and enable it.
class Collider : public Behaviour {
public:
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // The body this collider moves with; null while it stands on its own.
    Body* body() const { return body_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    enum class Shape { Circle, Box };
    // Where the shape sits in its body's frame, and the object's scale.
    struct Placement {
        Vec2 center;
        float angle = 0.0f;  // degrees
        Vec2 scale{1.0f, 1.0f};
        // Within rounding: a child's pose read through its moving parent wobbles in the last
        // bits every step, and that must not count as a change of shape.
        bool Matches(const Placement& other) const;
    };

    explicit Collider(Shape shape) : shape_(shape) {}

    // The settings every shape shares; defined beside the shapes' own Describe.
    template <class T>
    static void DescribeCollider(TypeBuilder<T>& type);

    // Fills a shape of this collider's kind for the placement.
    virtual void WriteShape(b2Shape& shape, const Placement& placement) const = 0;
    // What that shape weighs; the physics gets weightless shapes, and the body weighs them.
    virtual physics::ShapeWeight Weigh(const Placement& placement) const = 0;
    // For subclasses after a size setting changed.
    void RefreshShape();

private:
    friend class Body;
    friend struct PhysicsWorld::Impl;

    void Attach();
    void Detach();
    Placement ComputePlacement() const;
    void Reshape(const Placement& placement);

    Shape shape_;
    Vec2 offset_;
    bool isTrigger_ = false;

    Body* body_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    detail::BodyLink own_;  // the static body it stands on when no Body carries it
    Placement placement_;
    uint64_t fixtureSerial_ = 0;  // a new one per fixture, so stale contact news can be told
    uint64_t order_ = 0;          // when it first entered the world: query results go by it
    size_t slot_ = static_cast<size_t>(-1);
};

class CircleCollider final : public Collider {
public:
    static constexpr const char* kTypeName = "CircleCollider";
    static void Describe(TypeBuilder<CircleCollider>& type);

    CircleCollider() : Collider(Shape::Circle) {}

    // Scaled by the larger of the object's scale components, to at most a million units.
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void WriteShape(b2Shape& shape, const Placement& placement) const override;
    physics::ShapeWeight Weigh(const Placement& placement) const override;

private:
    float ScaledRadius(const Placement& placement) const;

    float radius_ = 0.5f;
};

class BoxCollider final : public Collider {
public:
    static constexpr const char* kTypeName = "BoxCollider";
    static void Describe(TypeBuilder<BoxCollider>& type);

    BoxCollider() : Collider(Shape::Box) {}

    // Full width and height, scaled by the object's scale (to at most two million units) and
    // turned with the object.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

protected:
    void WriteShape(b2Shape& shape, const Placement& placement) const override;
    physics::ShapeWeight Weigh(const Placement& placement) const override;

private:
    Vec2 HalfExtents(const Placement& placement) const;

    Vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
