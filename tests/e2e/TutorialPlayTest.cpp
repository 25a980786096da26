#include <string>

#include "e2e/ScriptedRun.h"

namespace {

using e2e::RunResult;
using e2e::ScriptedPlay;

// A new player comes into the first harbour, reads both hints where he lands (how to enter a
// level, how to leave by the water), closes the second, and on his next visit is left alone.
TEST_F(ScriptedPlay, ANewPlayerIsShownTheTutorialInTheFirstHarbourOnce) {
    RunResult run = Play("load port0\nwait 1\ndump\nwait 1.5\ndump\nclick TutorialCloseButton\nframes 1\ndump\n"
                         "load port0\nwait 2.5\ndump\n",
                         "--scene main");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    auto states = Records(run, "state");
    ASSERT_EQ(states.size(), 4u);

    EXPECT_TRUE(Shows(states[0], "HUD", "Tutorial"));
    EXPECT_TRUE(Shows(states[0], "HUD", "TutorialPortrait"));
    EXPECT_EQ(states[0]["texts"]["TutorialText"], "Jump to enter the level!");
    EXPECT_FALSE(states[0]["prefs"].contains("Showed1"));

    EXPECT_EQ(states[1]["texts"]["TutorialText"], "Jump in the water to leave");
    EXPECT_EQ(states[1]["prefs"]["Showed1"], 1);

    EXPECT_FALSE(Shows(states[2], "HUD", "Tutorial"));
    EXPECT_FALSE(Shows(states[3], "HUD", "Tutorial"));
}

}  // namespace
