#include <string>
#include <vector>

#include "e2e/ScriptedRun.h"

namespace {

using e2e::RunResult;
using e2e::ScriptedPlay;

bool MusicPlays(const nlohmann::json& state) {
    return state["playing"].contains("Music") && state["playing"]["Music"] == "sea_shanty";
}

// A new player starts on the title with the shanty playing, switches the music off and on in
// the settings window, and plays on into the main menu, the shanty still going.
TEST_F(ScriptedPlay, TheGameOpensOnTheTitleWithMusicThatTheSettingsSwitchAndThatPlaysOn) {
    RunResult run = Play("frames 2\ndump\nclick SettingsButton\nframes 1\nclick SoundButton\nframes 1\ndump\n"
                         "click SoundButton\nframes 1\ndump\nclick CloseSettingsButton\nframes 1\n"
                         "click PlayButton\nframes 2\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    auto states = Records(run, "state");
    ASSERT_EQ(states.size(), 4u);
    EXPECT_EQ(states[0]["scene"], "title");
    EXPECT_EQ(states[0]["device"]["online"], true) << "a script is online unless it says otherwise";
    EXPECT_TRUE(MusicPlays(states[0]));
    EXPECT_EQ(states[0]["texts"]["PlayLabel"], "Play");
    EXPECT_FALSE(Shows(states[0], "Title", "Settings"));

    EXPECT_TRUE(Shows(states[1], "Title", "Settings"));
    EXPECT_FALSE(MusicPlays(states[1]));
    EXPECT_TRUE(MusicPlays(states[2]));

    EXPECT_EQ(states[3]["scene"], "main");
    EXPECT_TRUE(MusicPlays(states[3]));

    std::vector<int> sound;
    for (const auto& pref : Records(run, "pref"))
        if (pref["key"] == "sound") sound.push_back(pref["value"]);
    EXPECT_EQ(sound, (std::vector<int>{1, 0}));
}

// With the music saved off, the title is silent and reads in Russian on a Russian device (the
// options set the device's facts); its exit button ends the run there and then.
TEST_F(ScriptedPlay, TheTitleStartsSilentWhenTheMusicWasSwitchedOffAndExitEndsTheRun) {
    RunResult run =
        Play("saved sound 1\nframes 2\ndump\nclick ExitButton\nframes 5\ndump\n", "--language ru --day 9 --offline");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    auto states = Records(run, "state");
    ASSERT_EQ(states.size(), 1u) << "nothing runs after the game quits";
    EXPECT_EQ(states[0]["device"],
              (nlohmann::json{{"language", "ru"}, {"day", 9}, {"online", false}, {"size", {960, 640}}}));
    EXPECT_FALSE(MusicPlays(states[0]));
    EXPECT_EQ(states[0]["texts"]["PlayLabel"], "Играть");
    EXPECT_EQ(states[0]["texts"]["ExitLabel"], "Выход");
    ASSERT_EQ(Records(run, "quit").size(), 1u);
    EXPECT_EQ(run.trace.back()["ev"], "quit");
}

}  // namespace
