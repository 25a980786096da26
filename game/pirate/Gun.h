#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

// A ranged pirate's weapon: a straight ray along the level's pirate's facing.
class Gun : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Gun";
    static void Describe(engine::TypeBuilder<Gun>& type);

    engine::Ref<engine::SceneObject> originPoint;  // where the ray starts
    float distance = 0.0f;                         // the ray's length

    // The first collider on the ray, triggers included.
    std::optional<engine::RaycastHit> GetRaycast() const;
    engine::Vec2 Muzzle() const;
    // Where the ray ends when it meets nothing.
    engine::Vec2 RayEnd() const;

private:
    engine::Vec2 Facing() const;
};

}  // namespace game
