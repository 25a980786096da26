#pragma once

// Inside the physics layer only: this is where Box2D comes in.
#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/physics/BodyLink.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class HingeJoint;
class SceneObject;

namespace physics {

constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
constexpr float kDegreesPerRadian = 180.0f / 3.14159265358979f;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

inline Collider* ColliderOf(b2Fixture& fixture) {
    return reinterpret_cast<Collider*>(fixture.GetUserData().pointer);
}

}  // namespace physics

struct PhysicsWorld::Impl final : b2ContactListener, b2DestructionListener {
    explicit Impl(SceneTree& tree);
    ~Impl() override;

    // ---- Bookkeeping for the components
    void AddLink(detail::BodyLink& link);
    void RemoveLink(detail::BodyLink& link);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddWaitingJoint(HingeJoint& joint);
    void RemoveWaitingJoint(HingeJoint& joint);
    // Moves a body to its object's pose if code moved the object; false when nothing changed.
    bool PullFromObject(detail::BodyLink& link);
    // Sleeping bodies near a shape that appeared or moved must wake, or they miss it.
    void WakeAround(b2Body& body);
    void WakeAround(b2Fixture& fixture);
    // Before a static body moves or reshapes: whatever it touches where it is now must wake,
    // or a sleeping partner never hears it leave.
    void WakeTouching(b2Body& body);
    // Hands out the contact news gathered so far; safe to call from inside a delivery.
    void Deliver();

    void Step(float seconds);
    static uint64_t OrderOf(const Collider& collider);

    // ---- Box2D callbacks. Only record: the world is locked while they run.
    void BeginContact(b2Contact* contact) override { Record(*contact, true); }
    void EndContact(b2Contact* contact) override { Record(*contact, false); }
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    struct Side {
        Ref<Collider> collider;
        Ref<SceneObject> bodyObject;  // set when the body sits on another object than the collider
        uint64_t fixture = 0;
    };
    struct ContactNews {
        Side a;
        Side b;
        bool began = false;
    };
    struct PairKey {
        uint64_t low;
        uint64_t high;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        size_t operator()(const PairKey& key) const {
            return std::hash<uint64_t>()(key.low * 0x9E3779B97F4A7C15ull ^ key.high);
        }
    };

    void Record(b2Contact& contact, bool began);
    Side SideOf(Collider& collider) const;
    void Handle(const ContactNews& news);
    void Tell(const Side& side, const Side& other, bool entered);

    SceneTree& tree;
    b2World world;
    b2Body* ground = nullptr;  // the world end of joints pinned to no body

    std::vector<detail::BodyLink*> links;  // every body kept in step with an object
    std::vector<Collider*> colliders;      // every collider with a fixture
    std::vector<HingeJoint*> waitingJoints;

    std::vector<ContactNews> news;
    // Touching contacts per fixture pair: one pair enters once however many contacts it has.
    std::unordered_map<PairKey, int, PairHash> touching;
    bool delivering = false;
    uint64_t nextFixtureSerial = 1;
    uint64_t nextColliderOrder = 1;
};

}  // namespace engine
