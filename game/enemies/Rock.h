#pragma once

#include "engine/core/Behaviour.h"
#include "engine/physics/Collider.h"

namespace game {

// A rolling or falling rock hurts the pirate or a skeleton it runs into while it is fast; it
// is never used up. Expects a body on its own object.
class Rock : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Rock";

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
