#include "game/enemies/Skeleton.h"

#include <cmath>

#include "engine/data/FieldTraits.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/runtime/Engine.h"
#include "game/level/LevelController.h"
#include "game/level/ResourceHolder.h"
#include "game/level/UI.h"
#include "game/pirate/Pirate.h"
#include "game/pirate/SkeletonAudio.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPS.h"
#include "game/shared/SavedKeys.h"
#include "game/shared/SavedTotal.h"
#include "game/shared/SkeletonHealth.h"

namespace game {
namespace {

constexpr float kApproachStop = 1.3f;  // closer than this it stands and fights
// A pirate barely to its right still counts as on its left.
constexpr float kFacingBias = 0.3f;
constexpr int kAttackRolls = 9;
constexpr int kAttackMisses = 2;  // rolls below this miss: 7 chances in 9 to strike
constexpr float kLowestGuard = 0.3f;  // of protecton
// Even a blow the guard swallows whole chips off a few lives.
constexpr int kChipMin = 1;
constexpr int kChipEnd = 5;
constexpr float kFacingRefresh = 1.3f;
constexpr float kFacingJitter = 0.7f;
constexpr double kRemoveAfterDeath = 4.0;

}  // namespace

void Skeleton::Describe(engine::TypeBuilder<Skeleton>& type) {
    type.Needs<engine::SpriteRenderer>(engine::Reach::ObjectOrBelow)
        .Needs<engine::Animator>(engine::Reach::ObjectOrBelow)
        .Needs<SkeletonAudio>(engine::Reach::ObjectOrBelow)
        .Field("bonesParticles", &Skeleton::bonesParticles)
        .Field("speed", &Skeleton::speed)
        .Field("damage", &Skeleton::damage)
        .Field("doFollowAfterDetect", &Skeleton::doFollowAfterDetect)
        .Field("doFollowAfterStart", &Skeleton::doFollowAfterStart)
        .Field("followSpeed", &Skeleton::followSpeed)
        .Field("maxLives", &Skeleton::maxLives)
        .Field("protecton", &Skeleton::protecton);
}

void Skeleton::SetLives(float value) {
    Lives = value;
    if (value < maxLives) StartRoutine(ResourceHolder::FillSpriteWhite(sprite));
    if (IsDead()) StartRoutine(Die());
}

float Skeleton::GetPercentHealth() const { return SkeletonHealthFraction(lives(), maxLives); }

void Skeleton::OnStart() {
    animator = GetComponentInChildren<engine::Animator>();
    skeletonAudio = GetComponentInChildren<SkeletonAudio>();
    sprite = GetComponentInChildren<engine::SpriteRenderer>();
    // The level found the first UI at its own scene start, which runs before any skeleton's:
    // the same UI, without a walk through the whole scene for every skeleton.
    if (const LevelController* level = tree().FindFirst<LevelController>()) ui = level->ui;
    // Whatever a spawner set before this is replaced: every skeleton starts whole.
    SetLives(maxLives);
    StartRoutine(CheckDirection());
}

void Skeleton::OnPhysicsStep() {
    // Outside a level no pirate is known: nobody to face or follow.
    if (!ResourceHolder::pirate) return;
    const engine::Vec2 pirateAt = ResourceHolder::pirate->transform().position();
    const engine::Vec2 at = transform().position();
    dirX = pirateAt.x - kFacingBias < at.x ? -1 : 1;
    if (((isFollow && doFollowAfterDetect) || doFollowAfterStart) && CanAttackPirate())
        MoveToPirate(pirateAt.y < at.y ? -1 : 1);
}

bool Skeleton::CanAttackPirate() const {
    return std::abs(ResourceHolder::pirate->transform().position().x - transform().position().x) >= kApproachStop;
}

void Skeleton::MoveToPirate(int direction) {
    const engine::Vec2 at = transform().position();
    const engine::Vec2 target = at + engine::Vec2(static_cast<float>(dirX), static_cast<float>(direction));
    // Set directly, past the physics: the skeleton glides rather than walks.
    transform().SetPosition(engine::Vec2::Lerp(at, target, tree().time().delta() * followSpeed));
}

void Skeleton::OnTriggerEnter(engine::Collider& other) {
    if (!PirateOf(other)) return;
    isFollow = true;
    if (!attackCoroutineRunning) lastRoutine = StartRoutine(Attack());
}

void Skeleton::OnTriggerLeave(engine::Collider& other) {
    if (!PirateOf(other)) return;
    if (ui) ui->HideSkeletonHealthbar();
    // Any one of the pirate's colliders leaving ends the fight, even if another is still in.
    lastRoutine.Stop();
    attackCoroutineRunning = false;
}

engine::Routine Skeleton::Attack() {
    attackCoroutineRunning = true;
    // Neither the distance nor the pirate's death is checked: leaving the trigger ends it.
    while (true) {
        co_await engine::WaitSeconds(speed);
        if (tree().random().Range(0, kAttackRolls) < kAttackMisses) continue;
        skeletonAudio->Play(SoundType::Attack);
        animator->Play("attack");
        // Outside a level no pirate is known, and the blow lands on nobody.
        if (ResourceHolder::pirate) ResourceHolder::pirate->TakeDamage(CaculateAttackAmount());
    }
}

int Skeleton::CaculateAttackAmount() {
    const float d = damage;
    const float sixth = d / 6.0f;
    const float lowest = 0.5f * d + std::sqrt(d) / 3.0f - sixth * sixth / 6.0f;
    return static_cast<int>(tree().random().Range(lowest, d));
}

void Skeleton::TakeDamage(int amount) {
    float loss = static_cast<float>(amount) - tree().random().Range(kLowestGuard * protecton, protecton);
    if (loss <= 0.0f) loss = static_cast<float>(tree().random().Range(kChipMin, kChipEnd));
    SetLives(lives() - loss);
}

engine::Routine Skeleton::CheckDirection() {
    // The art faces left unflipped; the shown facing lags the real one by up to 2 s.
    while (true) {
        co_await engine::WaitSeconds(kFacingRefresh + tree().random().Range(0.0f, kFacingJitter));
        sprite->flipX = dirX != -1;
    }
}

engine::Routine Skeleton::Die() {
    skeletonAudio->Play(SoundType::Die);
    sprite->flipX = false;
    if (bonesParticles) tree().Instantiate(*bonesParticles, transform().position(), 0.0f, &object());

    engine::PreferencesStore& prefs = Subsystem<engine::PreferencesStore>();
    const int killed = AddToTotal(PlayableTotal(prefs.GetInt(SavedKeys::kSkeletonsKilled)), 1);
    prefs.SetInt(SavedKeys::kSkeletonsKilled, killed);
    if (ui) ui->HideSkeletonHealthbar();
    GPS::incAchice(GPGSIds::achievement_boatswain, 1);
    GPS::incAchice(GPGSIds::achievement_quartermaster, 1);
    GPS::incLeaderboard(killed);

    // Gone from sight and from every contact and query; the bones stay for the removal.
    sprite->SetEnabled(false);
    for (engine::Collider* collider : object().GetComponentsInChildren<engine::Collider>(true))
        collider->SetEnabled(false);
    lastRoutine.Stop();
    co_await engine::WaitSeconds(kRemoveAfterDeath);
    tree().Destroy(object());
}

}  // namespace game
