#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/shared/WeaponType.h"

namespace engine {
class SceneObject;
}

namespace game {

class ITakeDamage;
class Pirate;
class PirateStats;

// The pirate's attack: a wind-up, one strike with the cutlass or the gun, and a recovery
// during which no new attack starts. Sits next to Pirate on the pirate's own object.
class PirateAttackProcessor : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "PirateAttackProcessor";
    static void Describe(engine::TypeBuilder<PirateAttackProcessor>& type);

    bool coroutineAttackRunning = false;  // from the wind-up to the end of the recovery
    WeaponType weponType = WeaponType::Melee;
    float attackDelay = 0.0f;       // scaled seconds from the press to the strike
    float delayAfterHit = 0.0f;     // scaled seconds after the strike before the next attack
    float distanceToWeapon = 0.0f;  // the cutlass's reach to the right; never mirrored

    void ClickHit();
    // One attack; start it on a behaviour of the pirate's object.
    engine::Routine Attack();
    // The cutlass: the first damageable trigger in a small circle, other than the pirate's own.
    void CheckCollider();

    void OnCreate() override;

private:
    // The gun: whatever the ray meets first, if it takes damage.
    void Shoot();
    // Hands the blow over, then refreshes the skeleton bar when the target is a skeleton that
    // still stands.
    void Strike(ITakeDamage& target, const engine::SceneObject& struck);
    int CaculateAttackAmount();
    float CaculateMinimumDamage();
    engine::Routine DelayAfterAttack();

    engine::Ref<Pirate> pirate;
    engine::Ref<PirateStats> pirateStats;
};

}  // namespace game
