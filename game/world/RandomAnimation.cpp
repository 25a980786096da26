/*
 * Draws a number below the count from the caller's generator and plays the state it names.
 */
#include "game/world/RandomAnimation.h"

#include <string>

namespace game {

int PlayRandomAnimation(engine::Animator& animator, int animationsCount, engine::Random& random) {
    const int drawn = random.Range(0, animationsCount);
    animator.Play("anim" + std::to_string(drawn));
    return drawn;
}

}  // namespace game
