/*
 * Runs LocalGamesService on a real Engine, with HeadlessDriver advancing frames and seconds in
 * place of a front end. Reports are stored during the call itself, signed in or not, while their
 * callbacks wait for a later frame; the tests therefore report, run frames and only then read the
 * answers. What is stored lives in the engine's preferences database, which lets a second engine
 * on the same file carry on from it. The service's screens are ordinary scene objects, looked up
 * by name.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/HeadlessDriver.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/runtime/Engine.h"
#include "engine/services/LocalGamesService.h"
#include "engine/services/ServiceOverlay.h"
#include "engine/system/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Keeps the first object with the name and ignores later matches, since the visitor returns
// nothing that could end the visit early. Gives null when no object has the name, which the tests
// also use to prove that a screen is gone.
SceneObject* FindAny(Engine& engine, const std::string& name) {
    SceneObject* found = nullptr;
    engine.VisitObjects([&](SceneObject& object) {
        if (!found && object.name() == name) found = &object;
    });
    return found;
}

// Callers compare the whole list, so a missing, extra or reordered text on a screen fails the
// test.
std::vector<std::string> TextsUnder(SceneObject& root) {
    std::vector<std::string> texts;
    for (UiText* text : root.GetComponentsInChildren<UiText>(true)) texts.push_back(text->text);
    return texts;
}

class GamesServiceTest : public ::testing::Test {
protected:
    // Declared first because the driver and the service are both built from it; members are
    // destroyed in reverse order, so the engine also outlives them.
    Engine engine;
    HeadlessDriver driver{engine};
    LocalGamesService games{engine};
};

TEST_F(GamesServiceTest, SignInSucceedsAfterTheDelayOnlyWhileOnline) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        // A new engine and service for each pass, so that the sign-in of the online pass can't
        // carry over into the offline one.
        Engine local;
        HeadlessDriver localDriver(local);
        LocalGamesService service(local);
        local.device().online = online;
        std::vector<bool> answers;
        service.SignIn([&](bool succeeded) { answers.push_back(succeeded); });
        EXPECT_TRUE(answers.empty());

        // Stops 0.05 s short of the delay; the 0.1 s run below then ends 0.05 s past it. Being
        // offline is not answered early either: both passes wait out the delay.
        localDriver.RunSeconds(LocalGamesService::kSignInSeconds - 0.05);
        EXPECT_TRUE(answers.empty());
        EXPECT_FALSE(service.IsSignedIn());

        localDriver.RunSeconds(0.1);
        // Exactly one answer, which is false when offline.
        EXPECT_EQ(answers, std::vector<bool>{online});
        EXPECT_EQ(service.IsSignedIn(), online);
    }
}

TEST_F(GamesServiceTest, ReportsAreKeptSignedOutAndOffline) {
    engine.device().online = false;
    games.SignIn({});
    // Steps add up: 2 + 0 + 3 = 5. An empty callback is accepted.
    games.IncrementAchievement("achievement_tippler", 2, {});
    games.IncrementAchievement("achievement_tippler", 0, {});  // a win with no coins still reports
    games.IncrementAchievement("achievement_tippler", 3, {});
    // Progress keeps the highest percentage, so the later 25 doesn't lower 40. Scores work alike:
    // of 5, 9 and 3, the best is 9.
    games.ReportProgress("achievement_stronger", 40, {});
    games.ReportProgress("achievement_stronger", 25, {});
    for (int64_t score : {5, 9, 3}) games.ReportScore("leaderboard_top_killers", score, {});
    driver.RunSeconds(1.0);

    EXPECT_FALSE(games.IsSignedIn());
    EXPECT_EQ(games.AchievementSteps("achievement_tippler"), 5);
    EXPECT_DOUBLE_EQ(games.AchievementPercent("achievement_stronger"), 40.0);
    EXPECT_EQ(games.BestScore("leaderboard_top_killers"), 9);
    // A leaderboard without a report has no score at all, which differs from a score of 0, while
    // an achievement without one simply has 0 steps.
    EXPECT_EQ(games.BestScore("leaderboard_discoverers"), std::nullopt);
    EXPECT_EQ(games.AchievementSteps("achievement_captain"), 0);
}

TEST_F(GamesServiceTest, NegativeStepsAreRefusedAndProgressIsClamped) {
    std::vector<bool> answers;
    games.IncrementAchievement("achievement_captain", 4, {});
    // Refused as a whole: the count stays at 4 instead of dropping to 1, and the callback hears
    // false.
    games.IncrementAchievement("achievement_captain", -3, [&](bool succeeded) { answers.push_back(succeeded); });
    games.ReportProgress("achievement_stronger", 250, {});
    driver.RunFrames(1);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(games.AchievementSteps("achievement_captain"), 4);
    EXPECT_DOUBLE_EQ(games.AchievementPercent("achievement_stronger"), 100.0);
}

TEST_F(GamesServiceTest, ReportsSurviveReopeningTheSaveFile) {
    std::string pattern = (fs::temp_directory_path() / "cutlass-games-XXXXXX").string();
    // mkdtemp overwrites the X's in place and creates the folder, so it needs a writable buffer,
    // and pattern holds the real name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const std::string path = (dir / "prefs.sqlite").string();
    {
        // The block ends this engine's life before the second one opens the same file, so what the
        // second reads has come from disk.
        Engine first;
        first.SetPreferences(std::make_unique<PreferencesStore>(path));
        LocalGamesService service(first);
        service.IncrementAchievement("achievement_boatswain", 2, {});
        service.IncrementAchievement("achievement_boatswain", 1, {});
        service.ReportProgress("achievement_stronger", 12.5, {});
        service.ReportScore("leaderboard_discoverers", 4, {});
    }
    {
        Engine second;
        second.SetPreferences(std::make_unique<PreferencesStore>(path));
        LocalGamesService service(second);
        // Adds to the stored count rather than starting afresh: 2 + 1 from the first engine, plus
        // 1, makes 4.
        service.IncrementAchievement("achievement_boatswain", 1, {});
        EXPECT_EQ(service.AchievementSteps("achievement_boatswain"), 4);
        EXPECT_DOUBLE_EQ(service.AchievementPercent("achievement_stronger"), 12.5);
        EXPECT_EQ(service.BestScore("leaderboard_discoverers"), 4);
        // The store's own keys are untouched by the service's tables.
        EXPECT_TRUE(second.prefs().All().empty());
    }
    // Comes after the block so that the engine using the database is gone before its folder is
    // removed.
    fs::remove_all(dir);
}

TEST_F(GamesServiceTest, AReportTheBusySaveCannotTakeFailsAndTheGameGoesOn) {
    std::string pattern = (fs::temp_directory_path() / "cutlass-games-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const std::string path = (dir / "prefs.sqlite").string();
    {
        Engine local;
        HeadlessDriver localDriver(local);
        local.SetPreferences(std::make_unique<PreferencesStore>(path));
        LocalGamesService service(local);
        // Stores a best score while the database is still free, for the refused 9 below to be
        // compared with.
        service.ReportScore("leaderboard_top_killers", 5, {});
        // Keeps the test quick: a write blocked by the other connection gives up after about 20
        // ms.
        local.prefs().database().SetBusyWait(std::chrono::milliseconds(20));

        // Another program's write transaction holds the save.
        Database other(path);
        // IMMEDIATE takes SQLite's write lock at once; a plain BEGIN would leave it free until the
        // first write.
        other.Exec("BEGIN IMMEDIATE");
        std::vector<bool> answers;
        auto answer = [&](bool succeeded) { answers.push_back(succeeded); };
        LogCapture log;
        service.IncrementAchievement("achievement_boatswain", 1, answer);
        service.ReportProgress("achievement_stronger", 50, answer);
        service.ReportScore("leaderboard_top_killers", 9, answer);
        localDriver.RunFrames(1);
        // Each blocked report answers false and logs one line, and none of them throws into the
        // caller.
        EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
        EXPECT_EQ(log.Lines().size(), 3u);

        other.Exec("COMMIT");
        // The refused 9 was not queued for later: the best is still 5 once the lock is gone, and
        // the score has to be reported again.
        EXPECT_EQ(service.BestScore("leaderboard_top_killers"), 5);
        service.ReportScore("leaderboard_top_killers", 9, answer);
        localDriver.RunFrames(1);
        EXPECT_EQ(answers.back(), true);
        EXPECT_EQ(service.BestScore("leaderboard_top_killers"), 9);
    }
    fs::remove_all(dir);
}

TEST_F(GamesServiceTest, CallbacksComeLaterInOrderAndTheListenerHearsEachCallAsMade) {
    std::vector<std::string> heard;
    games.SetReportListener([&](const std::string& op, const std::string& id, double value) {
        // The cast drops the decimals that to_string would print for a double. Calls without an id
        // or a value pass an empty id and 0, hence the two spaces in "signin  0".
        heard.push_back(op + " " + id + " " + std::to_string(static_cast<int>(value)));
    });
    std::vector<std::string> answered;
    games.IncrementAchievement("achievement_captain", 1, [&](bool) { answered.push_back("increment"); });
    games.ReportProgress("achievement_stronger", 100, [&](bool) { answered.push_back("progress"); });
    games.ReportScore("leaderboard_top_killers", 7, [&](bool) { answered.push_back("score"); });
    games.ShowAchievements();
    games.ShowLeaderboards();
    games.SignIn({});
    // No callback runs inside the call that was given it, even though the listener has already
    // heard all six calls.
    EXPECT_TRUE(answered.empty());
    EXPECT_EQ(heard, (std::vector<std::string>{"increment achievement_captain 1", "progress achievement_stronger 100",
                                               "score leaderboard_top_killers 7", "show_achievements  0",
                                               "show_leaderboards  0", "signin  0"}));

    driver.RunFrames(1);
    EXPECT_EQ(answered, (std::vector<std::string>{"increment", "progress", "score"}));
}

TEST_F(GamesServiceTest, ScreensListReportsSitAboveTheGameAndCloseByButtonOrEscape) {
    // An empty scene is enough: it only has to be loaded twice, the second time with the screen
    // up.
    engine.RegisterScene("menu", [](SceneTree&) {});
    engine.LoadSceneNow("menu");
    games.IncrementAchievement("achievement_captain", 2, {});
    games.ReportProgress("achievement_stronger", 100, {});
    games.ReportScore("leaderboard_top_killers", 9, {});

    games.ShowAchievements();
    SceneObject* screen = FindAny(engine, "AchievementsScreen");
    ASSERT_NE(screen, nullptr);
    auto* canvas = screen->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->blocksInput);
    EXPECT_GE(canvas->sortingOrder, ServiceOverlay::kGamesSortingOrder);
    EXPECT_EQ(TextsUnder(*screen), (std::vector<std::string>{"Achievements", "achievement_captain: 2 steps",
                                                             "achievement_stronger: 100%", "Close"}));

    // A scene load leaves it up.
    engine.LoadSceneNow("menu");
    driver.RunFrames(1);
    ASSERT_TRUE(games.IsScreenShown());
    // Closing takes effect in two stages. The click hides the screen and deactivates its object at
    // once, but the object lives until the next frame, which is why the screen pointer can still
    // be read below.
    FindAny(engine, "GamesScreenClose")->GetComponent<UiButton>()->Click();
    EXPECT_FALSE(games.IsScreenShown());
    EXPECT_FALSE(screen->activeSelf());
    driver.RunFrames(1);
    EXPECT_EQ(FindAny(engine, "AchievementsScreen"), nullptr);

    games.ShowLeaderboards();
    SceneObject* leaderboards = FindAny(engine, "LeaderboardsScreen");
    ASSERT_NE(leaderboards, nullptr);
    EXPECT_EQ(TextsUnder(*leaderboards),
              (std::vector<std::string>{"Leaderboards", "leaderboard_top_killers: 9", "Close"}));
    // Unlike the click, the key is acted on only when a frame runs.
    engine.input().SetKey("Escape", true);
    driver.RunFrames(1);
    EXPECT_FALSE(games.IsScreenShown());
}

TEST_F(GamesServiceTest, AnEmptyScreenSaysSoAndANewScreenReplacesTheOld) {
    games.ShowLeaderboards();
    // Opened while the leaderboards are up; after one frame only the newer screen is left.
    games.ShowAchievements();
    driver.RunFrames(1);
    EXPECT_EQ(FindAny(engine, "LeaderboardsScreen"), nullptr);
    SceneObject* screen = FindAny(engine, "AchievementsScreen");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextsUnder(*screen), (std::vector<std::string>{"Achievements", "Nothing reported yet", "Close"}));
}

}  // namespace
}  // namespace engine
