/*
 * Turns the pirate's crossings of the zone's edge into swimming and surfacing. Entering and
 * leaving mirror each other: SwimmerOf filters the collider, the ambient particles stop or play,
 * the pirate is told, and Splash sounds through the audio source that OnStart looked up.
 */
#include "game/world/WaterPhysics.h"

#include "engine/data/FieldTraits.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/runtime/Engine.h"
#include "game/pirate/Pirate.h"
#include "game/world/CameraScript.h"

namespace game {
namespace {

// The pirate's solid body, alive; his trigger colliders and a dead pirate's body (whose
// collider death switches off, which reads as leaving) are not his swimming.
Pirate* SwimmerOf(const engine::Collider& collider) {
    if (collider.isTrigger()) return nullptr;
    Pirate* pirate = PirateOf(collider);
    return pirate && pirate->state != State::dead ? pirate : nullptr;
}

// Searched anew at each crossing, so no pointer to the camera is kept in between. Null without a
// CameraScript or an emitter below it; the callers then skip the particles.
engine::ParticleEmitter* AmbientParticles(engine::SceneTree& tree) {
    auto* camera = tree.FindFirst<CameraScript>();
    return camera ? camera->GetComponentInChildren<engine::ParticleEmitter>() : nullptr;
}

}  // namespace

void WaterPhysics::Describe(engine::TypeBuilder<WaterPhysics>& type) {
    type.Needs<engine::AudioSource>().Field("inSound", &WaterPhysics::inSound).Field("outSound", &WaterPhysics::outSound);
}

void WaterPhysics::OnStart() { audioS = GetComponent<engine::AudioSource>(); }

void WaterPhysics::OnTriggerEnter(engine::Collider& other) {
    Pirate* pirate = SwimmerOf(other);
    if (!pirate) return;
    if (auto* ambient = AmbientParticles(tree())) ambient->Stop();
    pirate->Swim();
    Splash(inSound);
}

void WaterPhysics::OnTriggerLeave(engine::Collider& other) {
    Pirate* pirate = SwimmerOf(other);
    if (!pirate) return;
    if (auto* ambient = AmbientParticles(tree())) ambient->Play();
    pirate->ComeUpToTheSurface();
    Splash(outSound);
}

void WaterPhysics::Splash(const std::shared_ptr<const engine::AudioClip>& sound) {
    // Both sounds share one source, and Play names no clip, so the clip has to be set first.
    audioS->SetClip(sound);
    audioS->Play();
}

}  // namespace game
