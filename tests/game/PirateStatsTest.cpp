/*
 * Checks a pirate's stats from the moment he is made: saved upgrades added to base values, then
 * death, flashing and healing as his health changes. Upgrade sums are written to the preferences
 * under "number stat" keys before Load, because they are applied while the pirate is being made.
 * The health tests start from a fresh pirate with 100 health and watch his state, the HUD bar, the
 * sprite's shader and the sound source. Reports to the games service are collected through a
 * listener.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "PirateScene.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/services/GamesService.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPS.h"
#include "game/shared/PirateStat.h"

namespace game::testing {
namespace {

class PirateStatsTest : public PirateScene {
protected:
    // Increments reported to the games service, as "id:steps".
    std::vector<std::string>& WatchAchievements() {
        GPS::Bind(&engine);
        GPS::isInitialized = true;
        engine.games().SetReportListener([this](const std::string& op, const std::string& id, double value) {
            if (op == "increment") increments_.push_back(id + ":" + std::to_string(static_cast<int>(value)));
        });
        return increments_;
    }

private:
    std::vector<std::string> increments_;
};

// Pirate 3's base stats; one upgrade adds 7 health, 3 damage, 1 protection, 14 critical-hit
// damage and 3 luck.
constexpr PirateOptions kMarlow{
    .maxHealth = 135.0f, .damage = 14.0f, .protection = 4.0f, .specialDamage = 28.0f, .specialRating = 8.0f, .number = 3};

TEST_F(PirateStatsTest, AMadePirateAddsTheUpgradesSavedUnderItsOwnNumber) {
    // Three upgrades of each stat, a different sum for each.
    const int sums[] = {21, 9, 3, 42, 9};
    for (int stat = 0; stat < 5; ++stat) engine.prefs().SetInt("3 " + std::to_string(stat), sums[stat]);
    // Belongs to another pirate; if it were read by mistake, health would not come out as 135 + 21
    // = 156.
    engine.prefs().SetInt("2 0", 35);
    Load(kMarlow);
    EXPECT_FLOAT_EQ(stats().maxHealth, 156.0f);
    EXPECT_FLOAT_EQ(stats().health(), 156.0f);
    EXPECT_FLOAT_EQ(stats().damage, 23.0f);
    EXPECT_FLOAT_EQ(stats().protection, 7.0f);
    EXPECT_FLOAT_EQ(stats().specialDamage, 70.0f);
    EXPECT_FLOAT_EQ(stats().specialRating, 17.0f);
    // The template keeps its base values for the roster.
    EXPECT_FLOAT_EQ(engine.FindTemplate("pirate")->GetComponent<PirateStats>()->maxHealth, 135.0f);
}

// The expected value is the base plus the saved sum, held between 0 and five steps. For health 100
// a step is 4, so 12 counts in full, 21 is cut to 20 and -1000 adds nothing.
TEST_F(PirateStatsTest, ASavedUpgradeSumCountsOnlyUpToFiveUpgradesOfItsStat) {
    struct Case {
        PirateStat stat;
        float base;
        int saved;
        float expected;
    };
    // The extreme integers show that the sum is limited before it can overflow or swamp the base.
    constexpr int kMax = std::numeric_limits<int32_t>::max();
    constexpr int kMin = std::numeric_limits<int32_t>::min();
    // Steps as the upgrade offer rounds them: the nearest whole number, a half to the even one.
    for (const Case& c : {
             Case{PirateStat::Health, 100.0f, 12, 112.0f},  // 3.70 a step: 4
             Case{PirateStat::Health, 100.0f, 20, 120.0f},
             Case{PirateStat::Health, 100.0f, 21, 120.0f},
             Case{PirateStat::Health, 100.0f, -1000, 100.0f},
             Case{PirateStat::Health, 100.0f, kMax, 120.0f},
             Case{PirateStat::Damage, 10.0f, kMax, 20.0f},  // 1.77: 2
             Case{PirateStat::Damage, 10.0f, kMin, 10.0f},
             Case{PirateStat::Protection, 2.0f, 3, 5.0f},  // 0.5 rounds to 0, and an upgrade adds at least 1
             Case{PirateStat::Protection, 2.0f, 6, 7.0f},
             Case{PirateStat::Protection, 10.0f, kMax, 20.0f},  // 2.5: 2
             Case{PirateStat::SpecialDamage, 20.0f, kMax, 70.0f},  // 10.24: 10
             Case{PirateStat::Luck, 5.0f, kMax, 20.0f},  // 2.58: 3
             Case{PirateStat::Luck, 5.0f, -3, 5.0f},
         }) {
        const int stat = static_cast<int>(c.stat);
        SCOPED_TRACE(::testing::Message() << "stat " << stat << " of base " << c.base << " saved as " << c.saved);
        // A new in-memory store for each case keeps sums saved by earlier cases out of this one.
        engine.SetPreferences(std::make_unique<engine::PreferencesStore>(":memory:"));
        engine.prefs().SetInt("3 " + std::to_string(stat), c.saved);
        PirateOptions options{.number = 3};
        // Indexed by the stat's number, so this table and statFields below must both keep the
        // order of PirateStat; luck is held in specialRating.
        float PirateOptions::*const baseFields[] = {&PirateOptions::maxHealth, &PirateOptions::damage,
                                                &PirateOptions::protection, &PirateOptions::specialDamage,
                                                &PirateOptions::specialRating};
        options.*baseFields[stat] = c.base;
        Load(options);
        float PirateStats::*const statFields[] = {&PirateStats::maxHealth, &PirateStats::damage,
                                                    &PirateStats::protection, &PirateStats::specialDamage,
                                                    &PirateStats::specialRating};
        EXPECT_FLOAT_EQ(stats().*statFields[stat], c.expected);
        // However low the saved health sum, the pirate starts whole and alive.
        EXPECT_FLOAT_EQ(stats().health(), stats().maxHealth);
        EXPECT_NE(pirate().state, State::dead);
        // The saved value is left as it was.
        EXPECT_EQ(engine.prefs().GetInt("3 " + std::to_string(stat)), c.saved);
    }
}

// The limit is 1, not 0: 0.9 kills and exactly 1.0 does not. The bar follows the raw value, so -3
// gives a fill of -0.03.
TEST_F(PirateStatsTest, HealthBelowOneDies) {
    for (float value : {0.9f, 1.0f, -3.0f, 1.5f}) {
        SCOPED_TRACE(value);
        Load();
        stats().SetHealth(value);
        EXPECT_EQ(pirate().state == State::dead, value < 1.0f);
        EXPECT_NEAR(HealthBarFill(), value / 100.0f, 1e-5f);
    }
}

TEST_F(PirateStatsTest, OnlyALossFlashes) {
    struct Case {
        int number;
        float to;
        bool flashes;
    };
    // Pirate 1 included: he flashes like the others, never on a heal.
    for (const Case& c : {Case{0, 100.0f, false}, Case{0, 99.5f, true}, Case{0, 120.0f, false}, Case{1, 150.0f, false},
                          Case{1, 40.0f, true}}) {
        SCOPED_TRACE(::testing::Message() << "pirate " << c.number << " to " << c.to);
        Load({.number = c.number});
        stats().SetHealth(c.to);
        EXPECT_EQ(Flashing(), c.flashes);
        // Longer than the flash lasts, so the sprite must have its normal look back by now.
        driver.RunSeconds(0.15);
        EXPECT_FALSE(Flashing());
    }
}

TEST_F(PirateStatsTest, RumAndBananasHealPastTheMaximumAndCountTowardTheTippler) {
    struct Case {
        bool isRum;
        const char* sound;
    };
    for (const Case& c : {Case{true, "drinking"}, Case{false, ""}}) {
        SCOPED_TRACE(c.isRum ? "rum" : "banana");
        Load();
        std::vector<std::string>& increments = WatchAchievements();
        // Drops what the previous case reported, so that exactly one increment is expected below.
        increments.clear();
        stats().SetHealth(80.0f);
        // Dropping to 80 is a loss and starts a flash. It has to end first, or the check after
        // healing would see it.
        driver.RunSeconds(0.15);
        // The percentage is of the maximum, not of current health: 80 + 50 = 130, where half of 80
        // would give only 120.
        stats().HealInPercents(50, c.isRum);
        EXPECT_FLOAT_EQ(stats().health(), 130.0f);
        EXPECT_NEAR(HealthBarFill(), 1.3f, 1e-5f);
        EXPECT_FALSE(Flashing());
        EXPECT_EQ(Playing(firstSource()), c.sound);
        EXPECT_EQ(increments, std::vector<std::string>{GPGSIds::achievement_tippler + ":1"});
    }
}

}  // namespace
}  // namespace game::testing
