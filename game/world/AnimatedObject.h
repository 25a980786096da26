#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

// A decoration that plays one of its animations at random every 5 to 15 seconds.
class AnimatedObject : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "AnimatedObject";
    static void Describe(engine::TypeBuilder<AnimatedObject>& type);

    int animationsCount = 0;  // states "anim0" to "anim<count - 1>"

    void OnStart() override;

private:
    engine::Routine Idle();

    engine::Ref<engine::Animator> animator;
};

}  // namespace game
