/*
 * Runs an attack as two routines in a row: Attack winds up and strikes, then starts
 * DelayAfterAttack for the recovery. The flag coroutineAttackRunning spans both, and whoever
 * starts Attack has to check it first, as Attack itself does not. The cutlass looks for a target
 * in a circle and the gun along a ray, and both deliver the blow through Strike, which rolls the
 * damage anew each time.
 */
#include "game/pirate/PirateAttackProcessor.h"

#include <cmath>

#include "engine/data/FieldTraits.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "game/enemies/Skeleton.h"
#include "game/level/UI.h"
#include "game/pirate/Gun.h"
#include "game/pirate/InputSystem.h"
#include "game/pirate/Pirate.h"
#include "game/pirate/PirateAudio.h"
#include "game/pirate/PirateStats.h"
#include "game/pirate/ShotTracer.h"
#include "game/shared/ITakeDamage.h"

namespace game {
namespace {

constexpr float kMeleeRadius = 0.73f;
// The pirate's own body is always in the circle, so a lone collider is never a target.
constexpr size_t kFewestFound = 2;
// A target almost straight above still counts as on the left.
constexpr float kFacingThreshold = 0.1f;
constexpr int kRollRange = 100;
// The least part of the special damage that a critical hit adds: a special damage of 10 adds
// between 6 and 10.
constexpr float kCriticalFloor = 0.6f;

}  // namespace

void PirateAttackProcessor::Describe(engine::TypeBuilder<PirateAttackProcessor>& type) {
    type.Needs<Pirate>(engine::Reach::ObjectOrAbove)
        .Field("attackDelay", &PirateAttackProcessor::attackDelay)
        .Field("delayAfterHit", &PirateAttackProcessor::delayAfterHit)
        .Field("distanceToWeapon", &PirateAttackProcessor::distanceToWeapon);
}

void PirateAttackProcessor::OnCreate() {
    pirate = GetComponentInParent<Pirate>();
    pirateStats = pirate->GetComponent<PirateStats>();
    // Settled once, by whether a Gun sits on the same object. Shoot dereferences that Gun without
    // a check, so it must not be removed later.
    weponType = GetComponent<Gun>() ? WeaponType::Ranged : WeaponType::Melee;
}

void PirateAttackProcessor::ClickHit() {
    if (!coroutineAttackRunning) StartRoutine(Attack());
}

engine::Routine PirateAttackProcessor::Attack() {
    // Set before the wait, so that a second press during the wind-up is refused.
    coroutineAttackRunning = true;
    pirate->ChangeState(State::attack);
    co_await engine::WaitSeconds(attackDelay);
    if (weponType == WeaponType::Ranged) {
        Shoot();
    } else {
        CheckCollider();
    }
    // The recovery runs on its own, so Attack ends here while the flag stays set.
    StartRoutine(DelayAfterAttack());
}

engine::Routine PirateAttackProcessor::DelayAfterAttack() {
    co_await engine::WaitSeconds(delayAfterHit);
    coroutineAttackRunning = false;
}

void PirateAttackProcessor::CheckCollider() {
    const engine::Vec2 at = transform().position();
    // The centre lies to the right whichever way the pirate faces. With a distanceToWeapon of 0.3
    // the circle reaches from 0.43 left of him to 1.03 right.
    const auto found = Subsystem<engine::PhysicsWorld>().OverlapCircle({at.x + distanceToWeapon, at.y}, kMeleeRadius);
    if (found.size() >= kFewestFound) {
        for (engine::Collider* collider : found) {
            auto* target = collider->GetComponent<ITakeDamage>();
            // Solid colliders are passed over even when their object takes damage; only a trigger
            // counts as a target.
            if (!target || !collider->isTrigger() || PirateOf(*collider)) continue;
            pirate->pirateAudio->Play(SoundType::Attack);
            const float dx = collider->transform().position().x - at.x;
            // Turns the pirate towards what he strikes, measured to the target's position: a dx of
            // 0.05 turns him left, 0.1 or more right.
            pirate->inputSystem->SetDirection(dx >= kFacingThreshold ? 1 : -1);
            Strike(*target, collider->object());
            // One blow strikes one target, even with several in the circle.
            return;
        }
    }
    pirate->pirateAudio->Play(SoundType::MissAttack);
}

void PirateAttackProcessor::Shoot() {
    pirate->pirateAudio->Play(SoundType::Attack);
    const Gun& gun = *GetComponent<Gun>();
    const std::optional<engine::RaycastHit> hit = gun.GetRaycast();
    // The tracer is drawn for every shot. It stops at whatever the ray met, a wall included, and
    // has no length when a target holds the muzzle.
    ShotTracer::Fire(tree(), gun.Muzzle(), hit ? hit->point : gun.RayEnd());
    if (!hit) return;
    if (ITakeDamage* target = Gun::TargetOf(*hit->collider)) Strike(*target, hit->collider->object());
}

void PirateAttackProcessor::Strike(ITakeDamage& target, const engine::SceneObject& struck) {
    // The damage has to land first, since the bar below shows the health that is left.
    target.TakeDamage(CaculateAttackAmount());
    // A blow that kills a skeleton has just hidden its bar, for good.
    const auto* skeleton = struck.GetComponent<Skeleton>();
    if (skeleton && !skeleton->IsDead() && pirate->ui) pirate->ui->ShowSkeletonHealthbar(skeleton->GetPercentHealth());
}

int PirateAttackProcessor::CaculateAttackAmount() {
    engine::Random& random = tree().random();
    float amount = random.Range(CaculateMinimumDamage(), pirateStats->damage);
    const int roll = random.Range(0, kRollRange);
    // A rating of 20 passes on rolls 0 to 20, and a rating of 0 still passes on a roll of 0.
    if (pirateStats->specialRating >= static_cast<float>(roll))
        amount += random.Range(kCriticalFloor * pirateStats->specialDamage, pirateStats->specialDamage);
    // Truncated towards zero: a negative amount stays negative.
    return static_cast<int>(amount);
}

// The low end of the damage roll. A damage of 36 gives 18 + 1.8 - 6 = 13.8, so the blow falls
// between 13.8 and 36 before any critical. The squared term makes this floor a smaller share of
// the damage as the damage grows.
float PirateAttackProcessor::CaculateMinimumDamage() {
    const float d = pirateStats->damage;
    const float sixth = d / 6.0f;
    return 0.5f * d + 0.3f * std::sqrt(d) - sixth * sixth / 6.0f;
}

}  // namespace game
