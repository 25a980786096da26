/*
 * Checks what the game tells the games service and the ad service, and in what order. Listeners on
 * both services turn every report and ad event into a line of text, and the tests compare whole
 * lists, so an extra call fails as surely as a missing one. The GPS wrapper and the ids are static
 * state shared by all tests: the constructor binds the wrapper to this test's engine, and a test
 * that changes the ids puts them back.
 */
#include <gtest/gtest.h>

#include "GameTest.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/GameConfig.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/runtime/Engine.h"
#include "engine/services/AdService.h"
#include "engine/services/GamesService.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/LocalGamesService.h"
#include "game/services/AdIds.h"
#include "game/services/Ads.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPS.h"

namespace game {
namespace {

// A scene "menu" with the advertisement object as scene files have it, and every report and
// ad event written down as "op id value" and "op".
class ServicesTest : public testing::GameTest {
protected:
    ServicesTest() {
        GPS::Bind(&engine);
        engine.games().SetReportListener([this](const std::string& op, const std::string& id, double value) {
            reports.push_back(op + " " + id + " " + std::to_string(static_cast<int>(value)));
        });
        engine.ads().SetEventListener([this](const std::string& op) { adOps.push_back(op); });
        engine.RegisterScene("menu", [](engine::SceneTree& scene) {
            engine::SceneObject& object = scene.CreateObject("Ads");
            object.SetTag(Ads::kTag);
            object.AddComponent<Ads>();
        });
        engine.RegisterScene("empty", [](engine::SceneTree&) {});
    }
    std::vector<Ads*> AllAds() { return engine.FindAll<Ads>(true); }

    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    std::vector<std::string> reports;
    std::vector<std::string> adOps;
};

TEST_F(ServicesTest, IncAchiceReportsOnlyOnceASignInHasBeenStarted) {
    GPS::incAchice(GPGSIds::achievement_tippler, 1);
    EXPECT_TRUE(reports.empty());

    GPS::initialize();
    EXPECT_TRUE(GPS::isInitialized);  // at once, not when the sign-in succeeds
    EXPECT_FALSE(engine.games().IsSignedIn());
    // A second call starts no second sign-in: the list below holds a single signin line.
    GPS::initialize();
    GPS::incAchice(GPGSIds::achievement_captain_morgan, 25);
    // The two spaces after signin enclose an empty id. The increment goes out although the sign-in
    // has not finished.
    EXPECT_EQ(reports, (std::vector<std::string>{"signin  0", "increment achievement_captain_morgan 25"}));
}

TEST_F(ServicesTest, IncLeaderboardAndDirectReportsSkipTheSignInTest) {
    // GPS::initialize is not called in this test, so the score passes without the flag that holds
    // back achievements.
    GPS::incLeaderboard(7);
    engine.games().IncrementAchievement(GPGSIds::achievement_captain, 1, {});
    EXPECT_EQ(reports, (std::vector<std::string>{"score leaderboard_top_killers 7", "increment achievement_captain 1"}));
    // The cast to a reference throws if another service is in use, so the test cannot go on with
    // the wrong one.
    auto& local = dynamic_cast<engine::LocalGamesService&>(engine.games());
    EXPECT_EQ(local.BestScore(GPGSIds::leaderboard_top_killers), 7);
}

TEST_F(ServicesTest, ReportsUseTheConfiguredIds) {
    engine::GameConfig config;
    config.gamesIds["leaderboard_top_killers"] = "CgkI-killers";
    GPGSIds::Configure(config);
    GPS::incLeaderboard(3);
    // Put back before the checks, since later tests compare against the plain names.
    GPGSIds::Configure(engine::GameConfig{});  // an empty configuration gives each id its name
    EXPECT_EQ(reports, std::vector<std::string>{"score CgkI-killers 3"});
    EXPECT_EQ(GPGSIds::leaderboard_top_killers, "leaderboard_top_killers");
}

TEST_F(ServicesTest, AnUnboundWrapperFailsLoudly) {
    // An unbound wrapper throws an exception the caller can see. The next test's constructor binds
    // it again.
    GPS::Bind(nullptr);
    EXPECT_THROW(GPS::incLeaderboard(1), std::logic_error);
}

TEST_F(ServicesTest, TheAdObjectOutlivesLoadsAndASecondOneDestroysItself) {
    engine.LoadSceneNow("menu");
    Ads* kept = engine.FindFirst<Ads>();
    ASSERT_NE(kept, nullptr);
    engine.LoadSceneNow("empty");
    // The empty scene has no Ads of its own, so the one found must have survived the load.
    EXPECT_EQ(engine.FindFirst<Ads>(), kept);

    engine.LoadSceneNow("menu");
    // Before the duplicate is gone at the frame's end, the first Ads found is the kept one.
    EXPECT_EQ(engine.FindFirst<Ads>(), kept);
    // The duplicate goes at the end of this frame; until then both exist.
    driver.RunFrames(1);
    EXPECT_EQ(AllAds(), std::vector<Ads*>{kept});
}

TEST_F(ServicesTest, ShowAdLoadsAFreshInterstitialAndShowsItWhenLoaded) {
    engine.LoadSceneNow("menu");
    Ads& ads = *engine.FindFirst<Ads>();
    // Each call starts a new load and replaces ads.ad, even while the earlier one is still
    // loading.
    ads.ShowAd();
    auto first = ads.ad;
    ads.ShowAd();
    EXPECT_NE(ads.ad, first);
    EXPECT_EQ(adOps, (std::vector<std::string>{"interstitial_load", "interstitial_load"}));

    // The wait is built on the service's own constant, so it stays just past the load time if that
    // changes.
    driver.RunSeconds(engine::LocalAdService::kLoadSeconds + 0.05);
    // Both arrive; the first shows and the second waits, loaded, behind it.
    EXPECT_EQ(adOps, (std::vector<std::string>{"interstitial_load", "interstitial_load", "interstitial_show"}));
    // True because an interstitial was on show to be finished.
    EXPECT_TRUE(engine.ads().FinishShown(false));
}

TEST_F(ServicesTest, AnAdArrivingAfterItsAdsObjectIsGoneIsNotShown) {
    engine.LoadSceneNow("menu");
    Ads& ads = *engine.FindFirst<Ads>();
    ads.ShowAd();
    // Destroying the object does not call off the load; the ad arrives later and finds no one to
    // show it, so FinishShown has nothing to finish.
    engine.Destroy(ads.object());
    driver.RunSeconds(engine::LocalAdService::kLoadSeconds + 0.5);
    EXPECT_EQ(adOps, std::vector<std::string>{"interstitial_load"});
    EXPECT_FALSE(engine.ads().FinishShown(true));
}

}  // namespace
}  // namespace game
