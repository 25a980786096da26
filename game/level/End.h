#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"

namespace game {

// The finish zone of a level (a trigger collider): the pirate's solid body touching it wins.
class End : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "End";

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
