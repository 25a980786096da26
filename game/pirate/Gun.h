#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
class Collider;
}

namespace game {

class ITakeDamage;

// A ranged pirate's weapon: a straight ray along the level's pirate's facing.
class Gun : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Gun";
    static void Describe(engine::TypeBuilder<Gun>& type);

    engine::Ref<engine::SceneObject> originPoint;  // where the ray starts
    float distance = 0.0f;                         // the ray's length

    // What the shot meets first: a damageable collider that holds the muzzle (the pirate pressed
    // against a skeleton), else the first collider on the ray, triggers included.
    std::optional<engine::RaycastHit> GetRaycast() const;
    // What a shot that meets this collider strikes: a damage receiver on its object, unless it
    // belongs to a pirate; null otherwise.
    static ITakeDamage* TargetOf(const engine::Collider& collider);
    engine::Vec2 Muzzle() const;
    // Where the ray ends when it meets nothing.
    engine::Vec2 RayEnd() const;

private:
    engine::Vec2 Facing() const;
};

}  // namespace game
