#pragma once

#include <cstddef>

#include "engine/math/Vec2.h"

class b2Body;

namespace engine {

class SceneObject;

namespace detail {

// A b2Body kept in step with a scene object. The pose is what the two last agreed on, so a
// move made by code can be told apart from the body's own motion.
struct BodyLink {
    b2Body* body = nullptr;
    SceneObject* object = nullptr;
    Vec2 position;
    float rotation = 0.0f;
    bool wasAwake = false;  // so a body that fell asleep this step still writes its last pose
    size_t slot = static_cast<size_t>(-1);
};

}  // namespace detail
}  // namespace engine
