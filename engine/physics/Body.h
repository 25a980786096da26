#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/EnumNames.h"
#include "engine/math/Vec2.h"
#include "engine/physics/BodyLink.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

enum class BodyType { Dynamic, Kinematic, Static };

template <>
struct EnumNames<BodyType> {
    static constexpr std::pair<BodyType, const char*> kValues[] = {
        {BodyType::Dynamic, "Dynamic"}, {BodyType::Kinematic, "Kinematic"}, {BodyType::Static, "Static"}};
};

// Makes its object (and the colliders on it and below it) move under physics. Dynamic bodies
// fall and get pushed; kinematic ones move only by their velocity; static ones stay put unless
// code moves the object. Settings changed before creation apply at creation.
class Body final : public Behaviour {
public:
    static constexpr const char* kTypeName = "Body";
    static void Describe(TypeBuilder<Body>& type);

    BodyType bodyType() const { return bodyType_; }
    void SetBodyType(BodyType type);
    // The mass in use: the setting when above 0, else what the colliders' areas give.
    float mass() const;
    // Above 0 the body weighs exactly this whatever its colliders; 0 goes by their areas.
    void SetMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);
    bool fixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);

    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    // A force for the coming step only; call it every step to keep pushing.
    void AddForce(Vec2 force);
    void AddImpulse(Vec2 impulse);
    // Where physics has the body; after a step, its object's world position.
    Vec2 position() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider;
    friend class HingeJoint;
    friend struct PhysicsWorld::Impl;

    bool inWorld() const { return link_.body != nullptr; }
    void ApplyMass();
    void AdoptColliders();

    BodyType bodyType_ = BodyType::Dynamic;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float linearDrag_ = 0.0f;
    bool fixedRotation_ = false;
    Vec2 velocity_;
    detail::BodyLink link_;
};

}  // namespace engine
