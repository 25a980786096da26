/*
 * Turns a template's base stats into the values a pirate plays with, then carries each change of
 * his health to the screen. On creation the saved upgrades are added to the five fields and health
 * starts at the raised maximum. After that, healing goes through SetHealth, which updates the HUD
 * bar and starts the white flash or the death routine.
 */
#include "game/pirate/PirateStats.h"

#include "engine/data/FieldTraits.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/runtime/Engine.h"
#include "game/level/ResourceHolder.h"
#include "game/level/UI.h"
#include "game/pirate/Pirate.h"
#include "game/pirate/PirateAudio.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPS.h"
#include "game/shared/PirateStat.h"
#include "game/shared/SavedUpgradeSum.h"

namespace game {

void PirateStats::Describe(engine::TypeBuilder<PirateStats>& type) {
    type.Needs<Pirate>(engine::Reach::ObjectOrAbove)
        .Field("maxHealth", &PirateStats::maxHealth)
        .Field("damage", &PirateStats::damage)
        .Field("protection", &PirateStats::protection)
        .Field("specialDamage", &PirateStats::specialDamage)
        .Field("specialRating", &PirateStats::specialRating);
}

// The order matters: AddUpgrades reads pirate->number, and Health must copy maxHealth after the
// upgrades are in it. Health is set directly because a new pirate has no loss to flash.
void PirateStats::OnCreate() {
    pirate = GetComponentInParent<Pirate>();
    AddUpgrades();
    Health = maxHealth;
    spriteRenderer = GetComponentInChildren<engine::SpriteRenderer>();
}

// Must run once per pirate: a second run would add the sums again, on bases that are already
// raised. With a base damage of 20 and a saved sum of 6 within its limit, damage becomes 26.
void PirateStats::AddUpgrades() {
    const engine::PreferencesStore& prefs = Subsystem<engine::PreferencesStore>();
    // Each stat still holds the template's base value, which sets what its upgrades add.
    auto bought = [&](PirateStat stat, float base) {
        return static_cast<float>(SavedUpgradeSum(prefs, pirate->number, stat, base));
    };
    maxHealth += bought(PirateStat::Health, maxHealth);
    damage += bought(PirateStat::Damage, damage);
    protection += bought(PirateStat::Protection, protection);
    specialDamage += bought(PirateStat::SpecialDamage, specialDamage);
    specialRating += bought(PirateStat::Luck, specialRating);
}

void PirateStats::SetHealth(float value) {
    if (pirate->state == State::dead) return;
    // Compared before Health is overwritten, so only a loss flashes; a heal or an equal value does
    // not.
    if (value < Health && spriteRenderer) StartRoutine(ResourceHolder::FillSpriteWhite(spriteRenderer));
    Health = value;
    // The bar takes the share that is missing, not the share left: 75 of 100 gives 0.25, and a
    // value above maxHealth gives a negative share.
    if (pirate->ui) pirate->ui->SetPirateHealtbarValue((maxHealth - value) / maxHealth);
    // Dying sets the state at once, so this starts only once.
    if (Health < 1.0f) StartRoutine(pirate->Die());
}

void PirateStats::HealInPercents(int hp, bool isRum) {
    GPS::incAchice(GPGSIds::achievement_tippler, 1);
    if (isRum) pirate->pirateAudio->Play(SoundType::Heal);
    // The percentage is of maxHealth, not of the current health: hp 25 with maxHealth 120 adds 30.
    SetHealth(Health + static_cast<float>(hp) / 100.0f * maxHealth);
}

}  // namespace game
