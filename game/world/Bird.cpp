/*
 * An endless routine waits, plays a random animation and, when that was the calling one, may play
 * a sound. The trigger callbacks only record whether the pirate is in the zone; the routine reads
 * that flag at the moment an animation is drawn. Entering the zone therefore makes no sound by
 * itself, and the bird calls at the next matching draw.
 */
#include "game/world/Bird.h"

#include "engine/audio/AudioSource.h"
#include "engine/data/FieldTraits.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Engine.h"
#include "game/shared/BelongsToPirate.h"
#include "game/world/RandomAnimation.h"

namespace game {
namespace {

// Whole seconds between two animations: 2 to 9.
constexpr int kShortestWait = 2;
// Left out by Range, so the longest wait is 9.
constexpr int kLongestWaitPastOne = 10;
constexpr int kCallingAnimation = 1;

}  // namespace

void Bird::Describe(engine::TypeBuilder<Bird>& type) {
    type.Needs<engine::AudioSource>()
        .Needs<engine::Animator>(engine::Reach::ObjectOrBelow)
        .Field("animationsCount", &Bird::animationsCount)
        .Field("sound", &Bird::sound);
}

void Bird::OnStart() {
    animator = GetComponentInChildren<engine::Animator>();
    StartRoutine(Idle());
}

engine::Routine Bird::Idle() {
    for (;;) {
        co_await engine::WaitSeconds(tree().cosmeticRandom().Range(kShortestWait, kLongestWaitPastOne));
        const int drawn = PlayRandomAnimation(*animator, animationsCount, tree().cosmeticRandom());
        if (drawn == kCallingAnimation && isInZone) Call();
    }
}

void Bird::Call() {
    // With no clips there is no valid index to draw, so this test must come before the draw below.
    if (sound.empty()) return;
    auto& voice = *GetComponent<engine::AudioSource>();
    // Range leaves out its upper bound, so three clips give an index of 0, 1 or 2.
    voice.SetClip(sound[static_cast<size_t>(tree().cosmeticRandom().Range(0, static_cast<int>(sound.size())))]);
    voice.Play();
}

void Bird::OnTriggerEnter(engine::Collider& other) {
    if (PirateOf(other)) isInZone = true;
}

void Bird::OnTriggerLeave(engine::Collider& other) {
    if (PirateOf(other)) isInZone = false;
}

}  // namespace game
