#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"

namespace game {

// Plays one of the states "anim0" to "anim<count - 1>", drawn at random; returns its number.
int PlayRandomAnimation(engine::Animator& animator, int animationsCount, engine::Random& random);

}  // namespace game
