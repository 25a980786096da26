#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shared/ITakeDamage.h"

namespace game {

// A prop the pirate's blows can break. Props have no protection: every blow counts in full and
// flashes the prop white. Breaking runs Die(), which the kinds replace; the plain prop just goes.
class Damageable : public engine::Behaviour, public ITakeDamage {
public:
    static constexpr const char* kTypeName = "Damageable";
    static void Describe(engine::TypeBuilder<Damageable>& type);
    // The kinds describe themselves through this too, so their files name the same fields.
    // Instantiated where engine/data/FieldTraits.h is included.
    template <class T>
    static void DescribeDamageable(engine::TypeBuilder<T>& type) {
        type.Field("maxHealth", &Damageable::maxHealth);
    }

    // A broken prop ignores further blows: it pays or heals once, though its colliders last
    // until it is removed.
    void TakeDamage(int damage) override;
    virtual void Die();

    void OnStart() override;

private:
    engine::Routine FillSpriteWhite(float duration);

    int maxHealth = 0;
    engine::Ref<engine::SpriteRenderer> sprite;
    int heatlth = 0;
    bool broken = false;
};

}  // namespace game
