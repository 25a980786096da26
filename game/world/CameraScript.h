#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// The smooth camera follower. Here only as far as the water zone needs it: the object whose
// child particle emitter is the ambient one.
class CameraScript : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "CameraScript";
};

}  // namespace game
