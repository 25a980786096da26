/*
 * Parses small JSON texts into GameConfig and checks the values read, the fallback for unlisted
 * ids and the position given in errors.
 */
#include <gtest/gtest.h>

#include "engine/content/GameConfig.h"

namespace engine {
namespace {

TEST(GameConfig, ReadsIdsAndFallsBackToTheNameItself) {
    GameConfig config = GameConfig::Read(JsonDocument::Parse("config.json", R"({
        "games": {"achievement_captain": "CgkI-captain"},
        "ads": {"application": "app-1", "interstitial": "int-1", "rewarded": "rew-1"},
        "storePage": "https://example.org/store"})"));
    EXPECT_EQ(config.GamesId("achievement_captain"), "CgkI-captain");
    EXPECT_EQ(config.GamesId("leaderboard_top_killers"), "leaderboard_top_killers");
    EXPECT_EQ(config.adApplicationId, "app-1");
    EXPECT_EQ(config.interstitialAdUnit, "int-1");
    EXPECT_EQ(config.rewardedAdUnit, "rew-1");
    EXPECT_EQ(config.storePage, "https://example.org/store");
}

TEST(GameConfig, AMissingOrMistypedValueNamesItsPlace) {
    // Turns either outcome into text: the error's message, or "read" when nothing was thrown.
    auto read = [](const char* text) {
        try {
            GameConfig::Read(JsonDocument::Parse("config.json", text));
        } catch (const ContentError& error) {
            return std::string(error.what());
        }
        return std::string("read");
    };
    // Line and column count from 1, and column 63 is where the 7 stands.
    EXPECT_EQ(read(R"({"ads": {"application": "a", "interstitial": "i", "rewarded": 7}, "storePage": "s"})"),
              "config.json:1:63: expected a string");
    // A missing member has no place of its own, so the error points at the opening brace of the
    // object that lacks it.
    EXPECT_EQ(read("{\n\"storePage\": \"s\"}"), "config.json:1:1: expected a member \"ads\"");
}

}  // namespace
}  // namespace engine
