/*
 * Plays whole levels through scripts of held and tapped controls and reads the outcome from the
 * trace. Two helpers build the same run to the right, one from touch buttons and one from keys,
 * and the tests put a level load before it and a dump after it. The ship level takes its inputs
 * from a stored replay instead. The last test shares one save file between two runs to show that a
 * win is still there after a restart.
 */
#include <filesystem>
#include <string>

#include "e2e/ScriptedRun.h"

namespace {

using e2e::RunResult;
using e2e::ScriptedPlay;

// Holds the right button and taps jump the whole way, as a player on a phone would.
std::string RunRightAndJump(int taps) {
    std::string script = "down RightButton\n";
    // Each round waits before it taps, so 80 taps spread over 80 x 0.45 = 36 seconds of play with
    // the right button held throughout.
    for (int i = 0; i < taps; ++i) script += "wait 0.45\nclick JumpButton\n";
    return script + "up RightButton\n";
}

TEST_F(ScriptedPlay, AFreshPlayerRunsMapZeroByTouchToTheFlagAndGoesOn) {
    // The first dump must come before NextButton is clicked: it catches the win menu, and the
    // second shows the menu gone once map1 has loaded.
    RunResult run = Play("load map0\nframes 2\n" + RunRightAndJump(80) + "dump\nclick NextButton\nframes 2\ndump\n",
                         "--scene main");
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    auto scenes = Records(run, "scene");
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes[0]["name"], "main");
    EXPECT_EQ(scenes[1]["name"], "map0");
    EXPECT_EQ(scenes[2]["name"], "map1");

    auto states = Records(run, "state");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(Shows(states[0], "HUD", "WinMenu"));
    EXPECT_EQ(states[0]["prefs"]["countUnlockedLevels"], 1);
    EXPECT_EQ(states[0]["texts"]["Reward"], "0");
    EXPECT_FALSE(Shows(states[1], "HUD", "WinMenu"));

    bool reported = false;
    for (const auto& games : Records(run, "games"))
        reported = reported || (games["op"] == "score" && games["id"] == "leaderboard_discoverers" && games["value"] == 1);
    EXPECT_TRUE(reported) << "the first win reports the new highest level";
}

// The cave's rocks are steered around as its replay steers, with the arrow keys.
TEST_F(ScriptedPlay, TheShipLevelIsFloatedToItsFinish) {
    // The dump is joined straight onto the file's text, so map2.script has to end with a line
    // break.
    RunResult run = Play(ReadFile(std::filesystem::path(CUTLASS_REPLAYS) / "map2.script") + "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    nlohmann::json state = LastState(run);
    EXPECT_TRUE(Shows(state, "HUD", "ShipPanel"));
    EXPECT_FALSE(Shows(state, "HUD", "PlatformerPanel"));
    EXPECT_TRUE(Shows(state, "HUD", "WinMenu"));
    bool saidShip = false;
    for (const auto& log : Records(run, "log")) saidShip = saidShip || log["text"] == "ship";
    EXPECT_TRUE(saidShip);
}

// The keyboard this time: the arrow key runs, Space jumps.
std::string RunRightAndJumpByKeys(int jumps) {
    std::string script = "key RunRight down\n";
    for (int i = 0; i < jumps; ++i) script += "wait 0.45\nkey Jump down\nframes 1\nkey Jump up\n";
    return script + "key RunRight up\n";
}

TEST_F(ScriptedPlay, ProgressSurvivesARestart) {
    // Set before the first Play and left alone, so both runs open the same file.
    prefs_ = (dir_ / "progress.sqlite").string();
    RunResult won = Play("load map0\nframes 2\n" + RunRightAndJumpByKeys(80) + "dump\n");
    ASSERT_EQ(won.exitCode, 0) << won.errors;
    ASSERT_TRUE(Shows(LastState(won), "HUD", "WinMenu"));

    // This run loads no level, so the unlocked level it dumps can only come from the save.
    RunResult again = Play("dump\n");
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    EXPECT_EQ(LastState(again)["prefs"]["countUnlockedLevels"], 1);
    EXPECT_EQ(LastState(again)["prefs"]["cash"], 0);
}

}  // namespace
