#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiButton.h"

namespace engine {
class Collider;
}

namespace game {

// A doorway in the world that does what an on-screen button does (a trigger collider): the
// pirate leaping into it presses the button, so a player on keys or a gamepad, whose keys move
// the pirate rather than a menu's focus, goes where a tap on the button goes.
class Gateway : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Gateway";
    static void Describe(engine::TypeBuilder<Gateway>& type);

    engine::Ref<engine::UiButton> button;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
