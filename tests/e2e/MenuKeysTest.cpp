#include <string>
#include <vector>

#include "e2e/ScriptedRun.h"

namespace {

using e2e::RunResult;
using e2e::ScriptedPlay;

// One key's press, as the window would feed it: down for a frame, then up.
std::string Press(const std::string& key) {
    return "input " + key + " down\nframes 1\ninput " + key + " up\nframes 1\n";
}

// A keyboard and gamepad player presses the menu's Play, which opens the world map, goes into the
// first beach, runs, pauses, walks the pause menu, resumes with Escape, pauses again and restarts
// with the pad; a mouse click on the menu hides the focus again.
TEST_F(ScriptedPlay, TheKeysAndThePadWorkTheMenuAndThePausePanel) {
    // Today's reward was offered already: the menu itself has the focus.
    const std::string script = "saved yesterday 12\nframes 2\ndump\n" + Press("Return") + "dump\n" + Press("Return") +
                               "frames 2\nload map0\nframes 2\nkey RunRight down\nwait 0.5\nkey RunRight up\ndump\n" +
                               Press("Escape") + "dump\n" + Press("Down") + "dump\n" + Press("Down") + Press("Up") +
                               Press("Escape") + "dump\n" +
                               Press("PadStart") + "pad LeftY -1\nframes 1\npad LeftY 0\nframes 1\ndump\n" +
                               Press("PadA") + "frames 2\ndump\n" +
                               Press("Escape") + "dump\n" +
                               "pointer 0 down ResumeButton\nframes 1\npointer 0 up ResumeButton\nframes 1\ndump\n";
    RunResult run = Play(script, "--scene main --day 12");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    auto states = Records(run, "state");
    ASSERT_EQ(states.size(), 10u);

    EXPECT_TRUE(states[0]["focus"].is_null()) << "no key yet: no ring";
    EXPECT_EQ(states[1]["focus"], "PlayButton") << "the first Enter only shows it";
    EXPECT_EQ(states[1]["scene"], "main");

    // In play the arrows are the pirate's: he ran; there is nothing to focus.
    EXPECT_EQ(states[2]["scene"], "map0");
    EXPECT_TRUE(states[2]["focus"].is_null());
    EXPECT_GT(states[2]["pirate"]["position"][0].get<float>(), 3.0f);

    EXPECT_TRUE(Shows(states[3], "HUD", "PauseMenu"));
    EXPECT_EQ(states[3]["timescale"], 0.0);
    EXPECT_EQ(states[3]["focus"], "ResumeButton");
    EXPECT_EQ(states[4]["focus"], "PauseRestartButton");

    // Escape is the pause menu's back: it resumes, once.
    EXPECT_FALSE(Shows(states[5], "HUD", "PauseMenu"));
    EXPECT_EQ(states[5]["timescale"], 1.0);

    // Start pauses; the stick goes down to Restart and A presses it.
    EXPECT_EQ(states[6]["focus"], "PauseRestartButton");
    EXPECT_EQ(states[7]["scene"], "map0");
    EXPECT_FALSE(Shows(states[7], "HUD", "PauseMenu"));
    EXPECT_EQ(states[7]["timescale"], 1.0);
    EXPECT_LT(states[7]["pirate"]["position"][0].get<float>(), states[2]["pirate"]["position"][0].get<float>())
        << "back at the start";
    std::vector<std::string> scenes;
    for (const auto& record : Records(run, "scene")) scenes.push_back(record["name"]);
    EXPECT_EQ(scenes, (std::vector<std::string>{"main", "levels", "map0", "map0"}));

    // A mouse click on the pause menu hides the ring.
    EXPECT_EQ(states[8]["focus"], "ResumeButton");
    EXPECT_FALSE(Shows(states[9], "HUD", "PauseMenu"));
    EXPECT_TRUE(states[9]["focus"].is_null());
}

}  // namespace
