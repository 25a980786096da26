/*
 * Runs one endless routine per decoration: wait a random whole number of seconds, play a random
 * animation, start over. Both draws use the tree's cosmetic random source, not the one that
 * decides treasure and bites.
 */
#include "game/world/AnimatedObject.h"

#include "engine/data/FieldTraits.h"
#include "engine/runtime/Engine.h"
#include "game/world/RandomAnimation.h"

namespace game {
namespace {

// Whole seconds between two animations: 5 to 15.
constexpr int kShortestWait = 5;
// Range leaves this bound out, so the longest wait is 15.
constexpr int kLongestWaitPastOne = 16;

}  // namespace

void AnimatedObject::Describe(engine::TypeBuilder<AnimatedObject>& type) {
    type.Needs<engine::Animator>().Field("animationsCount", &AnimatedObject::animationsCount);
}

// The animator is fetched first because Idle dereferences it without a check.
void AnimatedObject::OnStart() {
    animator = GetComponent<engine::Animator>();
    StartRoutine(Idle());
}

engine::Routine AnimatedObject::Idle() {
    for (;;) {
        co_await engine::WaitSeconds(tree().cosmeticRandom().Range(kShortestWait, kLongestWaitPastOne));
        PlayRandomAnimation(*animator, animationsCount, tree().cosmeticRandom());
    }
}

}  // namespace game
