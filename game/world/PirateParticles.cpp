/*
 * Every effect goes through Spawn, which makes a copy the first time and replays it afterwards;
 * the InScene references remember those copies. Dust and trail first pass through CheckGroundType,
 * which looks at the ground below and tints the existing copy. Describe attaches a check to each
 * template field, so Spawn can count on finding an emitter in whatever it copies.
 */
#include "game/world/PirateParticles.h"

#include "engine/data/FieldTraits.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "game/shared/BelongsToPirate.h"

namespace game {
namespace {

// From his feet: bubbles rise at his mouth, half a unit ahead of him.
constexpr float kBubblesAhead = 0.5f;
constexpr float kBubblesHeight = 0.82f;
constexpr float kGroundReach = 1.0f;

// The field is a template argument, so each one gets its own plain function to hand to Field. An
// empty reference passes: that effect is simply not used.
template <engine::Ref<engine::SceneObject> PirateParticles::*effect>
void RequireEmitter(const PirateParticles& particles) {
    const engine::SceneObject* named = (particles.*effect).Get();
    if (named && !named->GetComponentInChildren<engine::ParticleEmitter>(true))
        throw engine::FieldError("\"" + named->name() + "\" carries no ParticleEmitter");
}

}  // namespace

void PirateParticles::Describe(engine::TypeBuilder<PirateParticles>& type) {
    type.Field("bubbles", &PirateParticles::bubbles, RequireEmitter<&PirateParticles::bubbles>)
        .Field("landGround", &PirateParticles::landGround, RequireEmitter<&PirateParticles::landGround>)
        .Field("trailEffect", &PirateParticles::trailEffect, RequireEmitter<&PirateParticles::trailEffect>)
        .Field("sandColorGradient", &PirateParticles::sandColorGradient)
        .Field("woodColorGradient", &PirateParticles::woodColorGradient);
}

void PirateParticles::SpawnBubblesParticles() {
    const engine::Vec2 at = transform().position();
    // The sign of his x scale tells which way he faces; at -1 the bubbles start half a unit toward
    // -x. The height does not depend on it.
    const float facing = transform().localScale().x;
    Spawn(bubbles.Get(), bubblesInScene, {at.x + kBubblesAhead * facing, at.y + kBubblesHeight});
}

void PirateParticles::StopBubbles() {
    // The copy is stopped, not removed, so the next swim replays it.
    if (bubblesInScene) bubblesInScene->Stop();
}

void PirateParticles::SpawnLandGroundParticles() {
    // The tint comes before the replay, so that the particles it emits start with the new colour.
    CheckGroundType(landInScene.Get());
    Spawn(landGround.Get(), landInScene, transform().position());
}

void PirateParticles::SpawnTrailParticles() {
    CheckGroundType(trailsInScene.Get());
    Spawn(trailEffect.Get(), trailsInScene, transform().position());
}

// copy refers to one of the InScene members, so assigning it here is what later calls find. A
// replay ignores at: the copy is the pirate's child and moves along with him.
void PirateParticles::Spawn(const engine::SceneObject* effect, engine::Ref<engine::ParticleEmitter>& copy, engine::Vec2 at) {
    if (copy) {
        copy->Play();
        return;
    }
    // An effect without a template does nothing.
    if (!effect) return;
    // The copy plays on its own before its first frame.
    engine::SceneObject& made = tree().Instantiate(*effect, at, 0.0f, &object());
    copy = made.GetComponentInChildren<engine::ParticleEmitter>(true);
}

void PirateParticles::CheckGroundType(engine::ParticleEmitter* particles) {
    // The ray goes one unit straight down from his position, so higher in the air there is no hit
    // and the last colour stays.
    const auto hit = Subsystem<engine::PhysicsWorld>().RayCast(
        transform().position(), {0.0f, -1.0f}, kGroundReach,
        // Only solid ground tells: not his own body, nor the zones he stands in.
        [](const engine::Collider& collider) { return !collider.isTrigger() && !PirateOf(collider); });
    // particles is null until the effect has a copy.
    if (!hit || !particles) return;
    const auto& gradient = hit->collider->object().CompareTag("Wood") ? woodColorGradient : sandColorGradient;
    // A gradient left unset keeps the emitter's present colour for that ground.
    if (!gradient) return;
    // A random spot on the gradient makes the shade vary from one use to the next.
    particles->SetStartColor(gradient->Evaluate(tree().cosmeticRandom().Range(0.0f, 1.0f)));
}

}  // namespace game
