#include "game/pirate/Pirate.h"

#include <algorithm>

#include "engine/data/FieldTraits.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Log.h"
#include "game/enemies/Skeleton.h"
#include "game/level/LevelController.h"
#include "game/level/UI.h"
#include "game/pirate/PirateAttackProcessor.h"
#include "game/pirate/PirateAudio.h"
#include "game/pirate/PirateStats.h"
#include "game/pirate/PlatformerHandle.h"
#include "game/pirate/ShipHandle.h"
#include "game/world/PirateParticles.h"

namespace game {
namespace {

constexpr float kCoinSoundDelay = 0.38f;
constexpr double kDeathPause = 1.2;  // real seconds between the fall and the menu
// A hit the drawn protection covers still costs this fraction of the protection less.
constexpr float kCoveredHitDivisor = 2.5f;

struct ModeSetup {
    float linearDrag;
    float mass;  // 0 keeps the template's
};
constexpr ModeSetup kPlatformerSetup{0.8f, 0.0f};
constexpr ModeSetup kShipSetup{1.8f, 0.8f};

}  // namespace

void Pirate::Describe(engine::TypeBuilder<Pirate>& type) {
    // The level decides the mode at run time, so a pirate carries both controllers.
    type.Needs<engine::Body>()
        .Needs<PirateStats>()
        .Needs<PirateAudio>()
        .Needs<PirateAttackProcessor>()
        .Needs<PlatformerHandle>()
        .Needs<ShipHandle>()
        .Field("number", &Pirate::number)
        .Field("myName", &Pirate::myName);
}

void Pirate::OnCreate() {
    ui = tree().FindFirst<UI>();
    rigidbody2d = GetComponent<engine::Body>();
    animator = GetComponentInChildren<engine::Animator>();
    pirateAudio = GetComponent<PirateAudio>();
    pirateParticles = GetComponent<PirateParticles>();
    levelController = tree().FindFirst<LevelController>();
    stats = GetComponent<PirateStats>();
    attackProcessor = GetComponent<PirateAttackProcessor>();
    SetUpForMode();
}

void Pirate::SetUpForMode() {
    // A scene without a level controller plays as on land.
    const bool ship = levelController && levelController->gameMode == GameMode::Ship;
    const ModeSetup& setup = ship ? kShipSetup : kPlatformerSetup;
    rigidbody2d->SetLinearDrag(setup.linearDrag);
    if (setup.mass > 0.0f) rigidbody2d->SetMass(setup.mass);
    InputSystem* platformer = GetComponent<PlatformerHandle>();
    InputSystem* floating = GetComponent<ShipHandle>();
    inputSystem = ship ? floating : platformer;
    if (InputSystem* dropped = ship ? platformer : floating) object().RemoveComponent(*dropped);
}

void Pirate::OnPhysicsStep() {
    if (state != State::dead) inputSystem->Input();
}

void Pirate::OnTriggerEnter(engine::Collider& other) {
    // Meeting a skeleton shows how much of it is left; ports have no HUD.
    auto* skeleton = other.GetComponent<Skeleton>();
    if (skeleton && ui) ui->ShowSkeletonHealthbar(skeleton->GetPercentHealth());
}

void Pirate::SetCash(int value) {
    Cash = value;
    if (ui) ui->ShowCoins(Cash);
    if (value > 0) StartRoutine(pirateAudio->PlayWithDelay(SoundType::GetCash, kCoinSoundDelay));
}

void Pirate::ChangeState(State newState) {
    state = newState;
    if (!animator) return;
    switch (newState) {
        case State::idle: animator->SetTrigger("Landed"); break;
        case State::jump: animator->SetTrigger("Jump"); break;
        case State::attack: animator->Play("Attack"); break;
        case State::swim: animator->Play("Swim"); break;
        case State::dead: animator->Play("Dead"); break;
        case State::run:
        case State::climb: engine::Log::Write("empty state"); break;
    }
}

void Pirate::TakeDamage(int amount) {
    const float protection = stats->protection;
    const float drawn = tree().random().Range(0.5f * protection, protection);
    const float hit = static_cast<float>(amount);
    // A hit the guard covers still costs a little. A guard of more than 2.5 times the hit
    // would make the blow heal; a blow never heals, so that costs nothing instead.
    const float loss = drawn < hit ? hit - drawn : hit - drawn / kCoveredHitDivisor;
    stats->SetHealth(stats->health() - std::max(0.0f, loss));
}

void Pirate::ClickHit() {
    if (state == State::dead || attackProcessor->coroutineAttackRunning) return;
    StartRoutine(attackProcessor->Attack());
}

void Pirate::Swim() {
    ChangeState(State::swim);
    rigidbody2d->SetGravityScale(0.4f);
    rigidbody2d->SetMass(1.0f);
    if (pirateParticles) pirateParticles->SpawnBubblesParticles();
}

void Pirate::ComeUpToTheSurface() {
    rigidbody2d->SetGravityScale(1.0f);
    rigidbody2d->SetMass(1.0f);
    ChangeState(State::jump);
    if (pirateParticles) pirateParticles->StopBubbles();
}

engine::Routine Pirate::Die() {
    pirateAudio->Play(SoundType::Die);
    ChangeState(State::dead);
    if (auto* body = GetComponent<engine::CircleCollider>()) body->SetEnabled(false);
    co_await engine::WaitRealtime(kDeathPause);
    if (levelController) levelController->Lose();
    // The level freezes behind the menu; the HUD's buttons let it run again.
    tree().time().SetTimeScale(0.0f);
}

Pirate* PirateOf(const engine::Collider& collider) { return collider.object().GetComponentInParent<Pirate>(); }

}  // namespace game
