/*
 * Steers the floating pirate by turning the two virtual axes into a force on his body. The
 * readings are also stored in PirateHandle on each call, zeros included, so a released axis does
 * not linger there.
 */
#include "game/pirate/ShipHandle.h"

#include "engine/data/FieldTraits.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/runtime/Engine.h"
#include "game/pirate/Pirate.h"
#include "game/pirate/PirateHandle.h"

namespace game {
namespace {

constexpr engine::Vec2 kAxisScale{3.0f, 1.85f};
constexpr float kPush = 4.5f;

}  // namespace

void ShipHandle::Describe(engine::TypeBuilder<ShipHandle>& type) {
    // The jump clip's take-off frame calls it in either mode.
    type.Operation("Jump", &ShipHandle::Jump);
}

void ShipHandle::Input() {
    PirateHandle::horizontal = Subsystem<engine::Input>().GetAxis("Horizontal");
    PirateHandle::vertical = Subsystem<engine::Input>().GetAxis("Vertical");
    const engine::Vec2 force{PirateHandle::horizontal * kAxisScale.x, PirateHandle::vertical * kAxisScale.y};
    // Without this return, letting go of the axes would turn him to the right, as a horizontal of
    // 0 counts as rightward below.
    if (force == engine::Vec2{}) return;
    SetDirection(PirateHandle::horizontal < 0.0f ? -1 : 1);
    // Full right pushes with 3.0 * 4.5 = 13.5, full up with 1.85 * 4.5 = 8.325.
    pirate->rigidbody2d->AddForce(force * kPush);
}

}  // namespace game
