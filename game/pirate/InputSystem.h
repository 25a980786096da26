#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class Pirate;

// A movement controller: the pirate keeps the one that fits the level's mode and lets it read
// the input every physics step.
class InputSystem : public engine::Behaviour {
public:
    // One physics step of movement.
    virtual void Input() = 0;
    virtual void Jump() = 0;
    // +1 faces right, -1 left; mirrors the pirate.
    virtual void SetDirection(int value);
    int GetDirection() const { return _direction; }

    void OnCreate() override;

protected:
    int _direction = 0;  // 0 until the first turn
    engine::Ref<Pirate> pirate;
};

}  // namespace game
