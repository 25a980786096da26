#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Vec2.h"

namespace engine {

class SceneTree;
class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0.0f;
};

// The 2D physics world behind bodies, colliders and joints. Gravity (0, -9.81).
// Query results are valid for the current frame only.
class PhysicsWorld {
public:
    explicit PhysicsWorld(SceneTree& tree);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step: objects moved by code move their bodies, the world steps, bodies write
    // their positions back, then trigger enter/leave news goes out.
    void Step(float seconds);

    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

    // Queries see shapes where the last step (or their creation) left them, and only enabled
    // colliders on enabled bodies.

    // Every collider whose shape overlaps the circle, triggers included, in the order the
    // colliders first came into the world.
    std::vector<Collider*> OverlapCircle(Vec2 center, float radius) const;
    // The nearest collider along the ray, triggers included. Any direction but zero; a ray
    // that starts inside a shape does not hit that shape.
    std::optional<RaycastHit> RayCast(Vec2 origin, Vec2 direction, float distance) const;
    // The same, passing through every collider that `counts` turns down (a character's own
    // body, trigger zones): the nearest collider it accepts.
    std::optional<RaycastHit> RayCast(Vec2 origin, Vec2 direction, float distance,
                                      const std::function<bool(const Collider&)>& counts) const;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
