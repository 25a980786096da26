#pragma once

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/system/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

// A bird that idles through random animations every few seconds and, on animation 1, calls
// while the pirate is inside its trigger zone.
class Bird : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Bird";
    static void Describe(engine::TypeBuilder<Bird>& type);

    int animationsCount = 0;  // states "anim0" to "anim<count - 1>"
    std::vector<std::shared_ptr<const engine::AudioClip>> sound;  // its calls; none keeps it silent

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerLeave(engine::Collider& other) override;

private:
    engine::Routine Idle();
    void Call();

    engine::Ref<engine::Animator> animator;
    bool isInZone = false;
};

}  // namespace game
