#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"

namespace engine {
class Collider;
}

namespace game {

// The way out of a port, a trigger in its water: whatever falls in takes the player back to the
// world map.
class ExitPort : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "ExitPort";

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
