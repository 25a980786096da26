#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"

namespace game {

// A marker that scenes may carry; the game leaves its object as it is.
class HideStandalone : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "HideStandalone";
};

}  // namespace game
