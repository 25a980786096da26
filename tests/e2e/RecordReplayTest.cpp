#include <string>
#include <vector>

#include "e2e/ScriptedRun.h"

namespace {

using e2e::RunResult;
using e2e::ScriptedPlay;
namespace fs = std::filesystem;

struct RecordedRun {
    const char* name;
    const char* savedBefore;  // a script run first on a save the recorded run starts from; null: none
    const char* options;      // the recorded run's, beside the fixture's
    const char* script;
    std::vector<const char*> lines;  // the recording holds these, among others
};

class RecordAndReplay : public ScriptedPlay, public ::testing::WithParamInterface<RecordedRun> {};

TEST_P(RecordAndReplay, TheRecordingPlayedAloneGivesTheSameTrace) {
    const RecordedRun& run = GetParam();
    if (run.savedBefore) {
        prefs_ = (dir_ / "progress.sqlite").string();
        ASSERT_EQ(Play(run.savedBefore).exitCode, 0);
    }
    fs::path recording = dir_ / "run.script";
    RunResult recorded = Play(run.script, std::string(run.options) + " --record '" + recording.string() + "'");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.errors;
    std::string text = ReadFile(recording);
    for (const char* line : run.lines)
        EXPECT_NE(text.find("\n" + std::string(line) + "\n"), std::string::npos) << line << " in\n" << text;

    // Nothing but the file and where to write: the recording brings the rest, and its replay
    // records the same script again.
    fs::path again = dir_ / "again.script";
    RunResult replayed =
        RunCutlass("--headless --script '" + recording.string() + "' --record '" + again.string() + "'",
                   dir_ / "replay.jsonl");
    ASSERT_EQ(replayed.exitCode, 0) << replayed.errors;
    ASSERT_FALSE(Records(recorded, "state").empty());
    ExpectSameTrace(recorded.trace, replayed.trace);
    EXPECT_EQ(ReadFile(again), text);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RecordAndReplay,
    ::testing::Values(
        RecordedRun{"PointersHoldHudButtons", nullptr, "--scene map1",
                    "frames 2\n"
                    "pointer 1 down RightButton\nframes 40\n"
                    "pointer 2 down JumpButton\nframes 4\npointer 2 up JumpButton\nframes 20\n"
                    "pointer 3 down AttackButton\nframes 4\npointer 3 off AttackButton\nframes 10\n"
                    "pointer 1 up RightButton\nframes 5\ndump\n",
                    {"scene map1", "seed 7", "language en", "prefs :memory:", "pointer 1 down RightButton",
                     "pointer 2 up JumpButton", "pointer 3 off AttackButton"}},
        // The menu's buttons, then loads into map0 and map1; the run starts from a save.
        RecordedRun{"FromTheMenuIntoTheLevels", "pref cash 40\npref countUnlockedLevels 1\n",
                    "--scene main --day 3 --offline --size 480x320",
                    "frames 2\npointer 0 down NextButton\nframes 2\npointer 0 up NextButton\nframes 3\n"
                    "pointer 0 down PlayButton\nframes 2\npointer 0 up PlayButton\nframes 3\nload map0\nframes 2\n"
                    "key RunRight down\nwait 1\nkey RunRight up\ndump\n"
                    "load map1\nframes 3\nteleport 6.2 2\nframes 20\nclick AttackButton\nwait 0.6\ndump\n",
                    {"scene main", "day 3", "offline", "size 480x320", "saved cash 40", "saved countUnlockedLevels 1",
                     "pointer 0 up PlayButton", "pointer 0 up NextButton", "input Right down", "load map1", "teleport 6.2 2",
                     "click AttackButton"}},
        // The ship answers every axis; keys may have names a script must quote.
        RecordedRun{"KeysPadAndJoystickSteerTheShip", nullptr, "--scene map2",
                    "frames 2\ninput Right down\nframes 30\ninput Right up\n"
                    "pad LeftX 0.5\nframes 30\npad LeftX 0\nstick Horizontal -0.75\nframes 30\nstick Horizontal 0\n"
                    "input \"#\" down\ninput \"\\\"\" down\ninput \"\" down\nkey Jump down\nframes 1\nkey Jump up\n"
                    "axis Horizontal 0.3333\nwait 0.5\ndump\n",
                    {"input Right down", "pad LeftX 0.5", "stick Horizontal -0.75", "input \"#\" down",
                     "input \"\\\"\" down", "input \"\" down", "input Space down", "axis Horizontal 0.3333"}},
        // Going to the background and back, as a phone or a minimized window tells it, once each.
        RecordedRun{"TheAppGoesAwayAndComesBack", nullptr, "--scene map1",
                    "frames 2\nkey RunRight down\nframes 10\napp background\napp background\nframes 20\n"
                    "app foreground\nframes 3\ndump\n",
                    {"app background", "frames 20", "app foreground"}},
        // The menus by keys: what the focus does is played again from the keys alone.
        RecordedRun{"KeysWorkTheMenus", nullptr, "--scene main",
                    "frames 2\ninput Return down\nframes 1\ninput Return up\nframes 1\n"
                    "input Return down\nframes 1\ninput Return up\nframes 5\n"
                    "input Escape down\nframes 1\ninput Escape up\nframes 1\ninput Down down\nframes 1\n"
                    "input Down up\nframes 1\ninput Return down\nframes 1\ninput Return up\nframes 3\ndump\n",
                    {"input Return down", "input Escape down", "input Down up"}}),
    [](const ::testing::TestParamInfo<RecordedRun>& run) { return run.param.name; });

// A pointer line takes the UI's way: the pause button held and let go off it is not clicked,
// let go on it is; and at a pointer's moment, with the pointers of the frame after the line, so
// its handlers see that frame's clock, as a window's click would.
TEST_F(ScriptedPlay, APointerLetGoOffAButtonDoesNotClickIt) {
    RunResult run = Play("frames 2\npointer 0 down PauseButton\nframes 5\npointer 0 off PauseButton\nframes 2\ndump\n"
                         "pointer 0 down PauseButton\nframes 5\npointer 0 up PauseButton\nframes 2\ndump\n",
                         "--scene map1");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    auto states = Records(run, "state");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_FALSE(Shows(states[0], "HUD", "PauseMenu"));
    EXPECT_TRUE(Shows(states[1], "HUD", "PauseMenu"));
    auto paused = Records(run, "timescale");
    ASSERT_EQ(paused.size(), 1u);
    EXPECT_EQ(paused[0]["frame"], 15) << "let go after 14 frames";
}

}  // namespace
