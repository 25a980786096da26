/*
 * Moves the pirate through a platformer level, one Input call at a time. Each call first tests for
 * ground, then handles the jump button, the shared run input and last the landing. The pirate's
 * state decides what a jump means and whether a landing ends one, while isJustLanded carries the
 * time in the air from one call to the next.
 */
#include "game/pirate/PlatformerHandle.h"

#include <algorithm>

#include "engine/data/FieldTraits.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "game/enemies/Skeleton.h"
#include "game/pirate/Pirate.h"
#include "game/pirate/PirateAudio.h"
#include "game/pirate/PirateHandle.h"
#include "game/world/PirateParticles.h"

namespace game {
namespace {

// In world units, around the object's own position.
constexpr float kGroundCheckRadius = 0.46f;
constexpr float kRunSpeed = 3.6f;

}  // namespace

void PlatformerHandle::Describe(engine::TypeBuilder<PlatformerHandle>& type) {
    // Makes Jump callable by name, which the jump clip's take-off frame relies on.
    type.Operation("Jump", &PlatformerHandle::Jump);
}

void PlatformerHandle::OnCreate() {
    InputSystem::OnCreate();
    particles = GetComponent<PirateParticles>();
}

void PlatformerHandle::Input() {
    // Comes first because Jump and the landing below both read the result.
    isGrounded = CheckGround();
    if (Subsystem<engine::Input>().GetButtonDown("Jump")) Jump();
    if (PirateHandle::horizontal != 0.0f) Run();
    if (!isGrounded) {
        isJustLanded = true;
        return;
    }
    // Any touch-down after time in the air is heard; only one from a jump ends the jump.
    if (pirate->state != State::swim && isJustLanded) {
        // Between the first Jump call and take-off he is in the jump state but still on the
        // ground. isJustLanded is false then, so this step does not end the jump before it has
        // left the ground.
        if (pirate->state == State::jump) {
            if (particles) particles->SpawnLandGroundParticles();
            pirate->ChangeState(State::idle);
        }
        pirate->pirateAudio->Play(SoundType::Land);
        // Not reached while swimming, so a fall into water keeps the flag set and the landing is
        // handled once he stands on ground out of the water.
        isJustLanded = false;
    }
}

void PlatformerHandle::Jump() {
    if (!isGrounded || pirate->state == State::dead) return;
    // In the jump state this is the push-off; the ground test above stops a further push in
    // mid-air.
    if (pirate->state == State::jump || pirate->state == State::swim) {
        pirate->rigidbody2d->AddImpulse({0.0f, jumpForce});
        return;
    }
    pirate->ChangeState(State::jump);
    pirate->pirateAudio->Play(SoundType::Jump);
}

bool PlatformerHandle::CheckGround() const {
    if (pirate->state == State::swim) return true;
    auto colliders = Subsystem<engine::PhysicsWorld>().OverlapCircle(transform().position(), kGroundCheckRadius);
    // The pirate's own collider is expected in the circle, so a single hit is taken to be himself.
    if (colliders.size() < 2) return false;
    // The pirate's own colliders, skeletons and trigger zones are no ground.
    return std::any_of(colliders.begin(), colliders.end(), [](const engine::Collider* collider) {
        return !collider->isTrigger() && !collider->GetComponent<Skeleton>() &&
               !PirateOf(*collider);
    });
}

void PlatformerHandle::Run() {
    // Only the sign counts: an input of 0.2 runs as fast as 1.
    const int direction = PirateHandle::horizontal < 0.0f ? -1 : 1;
    SetDirection(direction);
    const engine::Vec2 from = transform().position();
    // The target lies one unit away, so the fraction is also the distance: a fixed step of 0.02 s
    // gives 0.072 units. The cap keeps one call from moving him more than a unit.
    const float fraction = std::min(1.0f, tree().time().fixedDelta() * kRunSpeed);
    transform().SetPosition(engine::Vec2::Lerp(from, from + engine::Vec2(static_cast<float>(direction), 0.0f), fraction));
    const bool onFoot = pirate->state != State::jump && pirate->state != State::swim;
    if (onFoot && particles) particles->SpawnTrailParticles();
}

}  // namespace game
