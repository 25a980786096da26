#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class Pirate;

// A pirate's five stats and his health. Templates hold the base values (the roster reads
// them); a pirate made in a level adds the upgrades bought for him.
class PirateStats : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "PirateStats";
    static void Describe(engine::TypeBuilder<PirateStats>& type);

    float maxHealth = 0.0f;
    float damage = 0.0f;         // upper bound of a normal strike
    float protection = 0.0f;     // upper bound of the guard against a hit
    float specialDamage = 0.0f;  // damage of a critical hit
    float specialRating = 0.0f;  // luck: the chance of a critical hit, in percent

    float health() const { return Health; }
    // The one way health changes: flashes on a loss, moves the HUD bar, and below 1 dies.
    // Unclamped both ways. Ignored once the pirate is dead.
    void SetHealth(float value);
    // Rum (with its sound) and bananas; not capped by maxHealth.
    void HealInPercents(int hp, bool isRum);

    void OnCreate() override;

private:
    void AddUpgrades();

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float Health = 0.0f;
    engine::Ref<Pirate> pirate;
};

}  // namespace game
