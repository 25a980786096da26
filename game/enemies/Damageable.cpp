/*
 * Counts a prop's health down from maxHealth and hands over to the virtual Die() at zero. With a
 * maxHealth of 10, blows of 6 and 4 leave 4 and then 0, so the second one breaks it.
 */
#include "game/enemies/Damageable.h"

#include "engine/data/FieldTraits.h"
#include "engine/runtime/Engine.h"
#include "game/level/ResourceHolder.h"

namespace game {
namespace {

constexpr float kFlashSeconds = 0.09f;

}  // namespace

void Damageable::Describe(engine::TypeBuilder<Damageable>& type) { DescribeDamageable(type); }

void Damageable::OnStart() {
    heatlth = maxHealth;
    sprite = GetComponentInChildren<engine::SpriteRenderer>();
}

void Damageable::TakeDamage(int damage) {
    if (broken) return;
    StartRoutine(FillSpriteWhite(kFlashSeconds));
    heatlth -= damage;
    if (heatlth > 0) return;
    // Set before Die(), so the guard above already holds while a kind's own Die() runs.
    broken = true;
    Die();
}

void Damageable::Die() {
    tree().Destroy(object());
}

engine::Routine Damageable::FillSpriteWhite(float duration) {
    return ResourceHolder::FillSpriteWhite(sprite, duration);
}

}  // namespace game
