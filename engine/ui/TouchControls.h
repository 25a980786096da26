#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"

namespace engine {

// Marks on-screen controls of play: its object and everything under it are drawn and take
// pointers only while the player uses touch (Input::mode). A keyboard or gamepad player sees
// the ground they would cover; the next pointer down brings them back, and is theirs at once.
class TouchControls : public Behaviour {
public:
    static constexpr const char* kTypeName = "TouchControls";
};

}  // namespace engine
