/*
 * Finds the controller's pirate and turns him by scaling the object.
 */
#include "game/pirate/InputSystem.h"

#include "engine/core/SceneObject.h"
#include "game/pirate/Pirate.h"

namespace game {

void InputSystem::OnCreate() { pirate = GetComponentInParent<Pirate>(); }

void InputSystem::SetDirection(int value) {
    // The value itself becomes the horizontal scale, so 0 would flatten him.
    _direction = value;
    transform().SetLocalScale({static_cast<float>(value), 1.0f});
}

}  // namespace game
