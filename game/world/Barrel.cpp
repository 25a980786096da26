/*
 * The pirate's touch pushes the body and starts the dust; the physics step then watches the
 * barrel's speed and stops the dust. isMoved links the two, so a barrel at rest costs only a flag
 * test per step.
 */
#include "game/world/Barrel.h"

#include "engine/data/FieldTraits.h"
#include "engine/render/ParticleEmitter.h"
#include "game/pirate/Pirate.h"

namespace game {
namespace {

constexpr engine::Vec2 kShove{400.0f, 0.0f};  // a force, for one physics step

}  // namespace

void Barrel::Describe(engine::TypeBuilder<Barrel>& type) {
    type.Needs<engine::Body>().Needs<engine::ParticleEmitter>(engine::Reach::ObjectOrBelow);
}

void Barrel::OnStart() { rigidbody2d = GetComponent<engine::Body>(); }

void Barrel::OnTriggerEnter(engine::Collider& other) {
    if (!PirateOf(other)) return;
    rigidbody2d->AddForce(kShove);
    GetComponentInChildren<engine::ParticleEmitter>()->Play();
    isMoved = true;
}

void Barrel::OnPhysicsStep() {
    // Only speed toward +x keeps the dust going: a barrel that stands still or rolls back toward
    // -x ends it.
    if (!isMoved || rigidbody2d->velocity().x > 0.0f) return;
    GetComponentInChildren<engine::ParticleEmitter>()->Stop();
    isMoved = false;
}

}  // namespace game
