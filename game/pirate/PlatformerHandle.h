#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "game/pirate/InputSystem.h"

namespace game {

class PirateParticles;

// Run, jump, land and swim strokes in a platformer level.
class PlatformerHandle : public InputSystem {
public:
    static constexpr const char* kTypeName = "PlatformerHandle";
    static void Describe(engine::TypeBuilder<PlatformerHandle>& type);

    static constexpr float jumpForce = 7.7f;

    void OnCreate() override;
    void Input() override;
    // From the ground the first call starts the jump and the second (the jump clip's take-off
    // frame, or a second press) pushes off; in water every call is a stroke.
    void Jump() override;

private:
    bool CheckGround() const;
    void Run();

    bool isGrounded = false;
    bool isJustLanded = false;  // set while in the air, cleared once the landing is handled
    engine::Ref<PirateParticles> particles;  // landing dust and running trail; may be absent
};

}  // namespace game
