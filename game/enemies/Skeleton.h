#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shared/ITakeDamage.h"

namespace game {

class SkeletonAudio;
class UI;

// The enemy: faces and slides towards the pirate, strikes him while he is inside its trigger,
// loses lives through its protection, and on death bursts into bones, counts the kill and goes.
// The pirate always comes from ResourceHolder, never from a reference of its own.
class Skeleton : public engine::Behaviour, public ITakeDamage {
public:
    static constexpr const char* kTypeName = "Skeleton";
    static void Describe(engine::TypeBuilder<Skeleton>& type);

    engine::Ref<engine::SceneObject> bonesParticles;  // a template, copied at death
    float speed = 1.0f;  // seconds between attacks, not a walking speed
    float damage = 0.0f;
    bool doFollowAfterDetect = false;
    bool doFollowAfterStart = false;
    float followSpeed = 0.5f;  // units a second, along each axis
    float maxLives = 0.0f;
    float protecton = 0.0f;

    float lives() const { return Lives; }
    // A value below maxLives flashes the sprite; at or below 0 the skeleton dies.
    void SetLives(float value);
    bool IsDead() const { return Lives <= 0.0f; }

    void TakeDamage(int amount) override;
    // What the HUD's skeleton bar shows: 1 at full lives, 0 at none.
    float GetPercentHealth() const;

    void OnStart() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerLeave(engine::Collider& other) override;

private:
    int CaculateAttackAmount();
    bool CanAttackPirate() const;
    // direction: the vertical way towards the pirate, -1 down or +1 up.
    void MoveToPirate(int direction);
    engine::Routine Attack();
    engine::Routine Die();
    engine::Routine CheckDirection();

    engine::Ref<SkeletonAudio> skeletonAudio;
    float Lives = 0.0f;
    bool isFollow = false;  // the pirate has touched it; never cleared
    int dirX = 0;
    engine::Ref<engine::Animator> animator;
    bool attackCoroutineRunning = false;
    engine::RoutineHandle lastRoutine;
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<UI> ui;
};

}  // namespace game
