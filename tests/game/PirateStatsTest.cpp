#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PirateScene.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/services/GamesService.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPS.h"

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

TEST_F(PirateStatsTest, AMadePirateAddsTheUpgradesSavedUnderItsOwnNumber) {
    for (int stat = 0; stat < 5; ++stat) engine.prefs().SetInt("3 " + std::to_string(stat), 37 + stat);
    engine.prefs().SetInt("2 0", 500);
    Load({.maxHealth = 100.0f, .protection = 1.0f, .number = 3});
    EXPECT_FLOAT_EQ(stats().maxHealth, 137.0f);
    EXPECT_FLOAT_EQ(stats().health(), 137.0f);
    EXPECT_FLOAT_EQ(stats().damage, 38.0f);
    EXPECT_FLOAT_EQ(stats().protection, 40.0f);
    EXPECT_FLOAT_EQ(stats().specialDamage, 40.0f);
    EXPECT_FLOAT_EQ(stats().specialRating, 41.0f);
    // The template keeps its base values for the roster.
    EXPECT_FLOAT_EQ(engine.FindTemplate("pirate")->GetComponent<PirateStats>()->maxHealth, 100.0f);
}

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
        increments.clear();
        stats().SetHealth(80.0f);
        driver.RunSeconds(0.15);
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
