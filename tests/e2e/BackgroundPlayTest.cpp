#include <string>
#include <vector>

#include "e2e/ScriptedRun.h"

namespace {

using e2e::RunResult;
using e2e::ScriptedPlay;

struct AwayCase {
    const char* name;
    const char* options;
    const char* before;  // what the player did before the app went away
    bool pauseMenu;      // shows once back
    double timescale;    // once back
};

class GoingToTheBackground : public ScriptedPlay, public ::testing::WithParamInterface<AwayCase> {};

// The app goes away (twice told, as a window may say it) for half a second and comes back: a
// level at play is found paused on its pause menu, standing where it was left; every other
// screen is found as it was.
TEST_P(GoingToTheBackground, OnlyALevelAtPlayOpensItsPauseMenu) {
    const AwayCase& away = GetParam();
    RunResult run = Play(std::string(away.before) +
                             "dump\napp background\napp background\nwait 0.5\napp foreground\nframes 3\ndump\n",
                         away.options);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    auto states = Records(run, "state");
    ASSERT_EQ(states.size(), 2u);
    const nlohmann::json &left = states[0], &found = states[1];
    EXPECT_EQ(found["scene"], left["scene"]);
    EXPECT_EQ(Shows(found, "HUD", "PauseMenu"), away.pauseMenu);
    EXPECT_EQ(found["timescale"], away.timescale);
    if (away.pauseMenu)
        EXPECT_EQ(found["pirate"]["position"], left["pirate"]["position"]) << "time stood still";
    else
        EXPECT_EQ(found.value("ui", nlohmann::json()), left.value("ui", nlohmann::json()));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, GoingToTheBackground,
    ::testing::Values(
        // He was running right when the phone rang.
        AwayCase{"ARunningLevel", "--scene map1", "frames 2\nkey RunRight down\nwait 0.3\n", true, 0.0},
        // Paused already: it is not toggled closed.
        AwayCase{"APausedLevel", "--scene map1", "frames 2\nclick PauseButton\nframes 2\n", true, 0.0},
        // A won level plays on under its win menu, and gets no pause menu over it.
        AwayCase{"AWonLevel", "--scene map1", "frames 2\nteleport Finish\nwait 0.5\n", false, 1.0},
        AwayCase{"AHarbour", "--scene port0", "frames 2\nkey RunRight down\nwait 0.3\n", false, 1.0},
        AwayCase{"TheChart", "--scene levels", "frames 2\n", false, 1.0},
        AwayCase{"TheMainMenu", "--scene main", "frames 2\n", false, 1.0}),
    [](const ::testing::TestParamInfo<AwayCase>& away) { return away.param.name; });

// Coming back leaves the pause menu to the player: it closes with its own button, once.
TEST_F(ScriptedPlay, ThePlayerClosesThePauseMenuHeFindsOnComingBack) {
    RunResult run = Play("frames 2\napp background\nframes 2\napp foreground\nframes 30\ndump\n"
                         "click ResumeButton\nframes 2\ndump\n",
                         "--scene map1");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    auto states = Records(run, "state");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(Shows(states[0], "HUD", "PauseMenu"));
    EXPECT_FALSE(Shows(states[1], "HUD", "PauseMenu"));
    EXPECT_EQ(states[1]["timescale"], 1.0);
}

TEST_F(ScriptedPlay, AnAppCommandNamesWhereTheAppGoes) {
    RunResult run = Play("app away\n", "--scene main");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find("expected: app background | app foreground"), std::string::npos) << run.errors;
}

}  // namespace
