#pragma once

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/system/AudioClip.h"

namespace game {

// A water zone: the pirate's body going in makes him swim, with a splash, and coming out
// brings him up to the surface, with another sound. The camera's ambient particles (an
// emitter below the first CameraScript, if it has one) rest while he is under water. Expects
// an audio source on its own object.
class WaterPhysics : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "WaterPhysics";
    static void Describe(engine::TypeBuilder<WaterPhysics>& type);

    engine::Ref<engine::AudioSource> audioS;
    std::shared_ptr<const engine::AudioClip> inSound;
    std::shared_ptr<const engine::AudioClip> outSound;

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerLeave(engine::Collider& other) override;

private:
    void Splash(const std::shared_ptr<const engine::AudioClip>& sound);
};

}  // namespace game
