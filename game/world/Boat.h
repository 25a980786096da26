#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// Marks the boat the pirate floats in on a ship level. It has no data and reacts to nothing;
// the boat is drawn by the sprite beside it.
class Boat : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Boat";
};

}  // namespace game
