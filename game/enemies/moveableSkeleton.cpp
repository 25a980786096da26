#include "game/enemies/moveableSkeleton.h"

#include "engine/data/FieldTraits.h"
#include "engine/physics/Body.h"
#include "engine/runtime/Engine.h"
#include "game/pirate/Pirate.h"

namespace game {
namespace {

// The nudge heads for this point beside the trap and covers the step's delta time as a distance.
constexpr engine::Vec2 kNudgeTarget{2.0f, 0.0f};
constexpr engine::Vec2 kRelease{-1.0f, -1.0f};

}  // namespace

void moveableSkeleton::Describe(engine::TypeBuilder<moveableSkeleton>& type) {
    type.Field("rock", &moveableSkeleton::rock);
}

void moveableSkeleton::OnTriggerEnter(engine::Collider& other) {
    if (isReady || !PirateOf(other)) return;
    const engine::Vec2 at = transform().position();
    transform().SetPosition(engine::Vec2::MoveTowards(at, at + kNudgeTarget, tree().time().delta()));
    rock->GetComponent<engine::Body>()->AddImpulse(kRelease);
    isReady = true;
}

}  // namespace game
