#pragma once

#include "engine/core/ComponentType.h"
#include "game/pirate/InputSystem.h"

namespace game {

// Floating in a ship level, steered by force from the virtual axes; drag alone slows him.
class ShipHandle : public InputSystem {
public:
    static constexpr const char* kTypeName = "ShipHandle";
    static void Describe(engine::TypeBuilder<ShipHandle>& type);

    void Input() override;
    // There is nothing to jump from.
    void Jump() override {}
};

}  // namespace game
