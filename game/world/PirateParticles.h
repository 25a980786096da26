#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vec2.h"
#include "engine/render/ParticleEmitter.h"

namespace game {

// The pirate's three effects: bubbles while he swims, dust when he lands, a trail while he
// runs. The first use of an effect copies its template onto the pirate; every later use
// replays that one copy, so running and landing make no objects after the first time.
// Dust and trail take a colour from the ground under him: planks ("Wood") or sand.
class PirateParticles : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "PirateParticles";
    static void Describe(engine::TypeBuilder<PirateParticles>& type);

    // Templates that carry a particle emitter set to play on create.
    engine::Ref<engine::SceneObject> bubbles;
    engine::Ref<engine::SceneObject> landGround;
    engine::Ref<engine::SceneObject> trailEffect;
    std::shared_ptr<const engine::Gradient> sandColorGradient;  // any ground not tagged "Wood"
    std::shared_ptr<const engine::Gradient> woodColorGradient;
    // The copies on the pirate; empty until each effect is first used.
    engine::Ref<engine::ParticleEmitter> bubblesInScene;
    engine::Ref<engine::ParticleEmitter> landInScene;
    engine::Ref<engine::ParticleEmitter> trailsInScene;

    void SpawnBubblesParticles();
    void StopBubbles();
    void SpawnLandGroundParticles();
    void SpawnTrailParticles();

private:
    // Copies the template at `at` as the pirate's child on first use, else replays the copy.
    void Spawn(const engine::SceneObject* effect, engine::Ref<engine::ParticleEmitter>& copy, engine::Vec2 at);
    // Gives the effect a colour drawn from the gradient of the ground within a unit below.
    void CheckGroundType(engine::ParticleEmitter* particles);
};

}  // namespace game
