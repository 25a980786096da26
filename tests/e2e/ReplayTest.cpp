#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/ScriptedRun.h"

namespace {

using e2e::RunResult;
using e2e::ScriptedPlay;
namespace fs = std::filesystem;

// Every level ships with a replay in tests/replays/ that wins it with a player's inputs alone, or,
// for an arena, holds three waves before the pirate falls.
std::vector<std::string> Replays() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(CUTLASS_REPLAYS))
        if (entry.path().extension() == ".script") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class Replay : public ScriptedPlay, public ::testing::WithParamInterface<std::string> {};

TEST_P(Replay, WinsItsLevelWithInputsAlone) {
    const std::string script = ReadFile(fs::path(CUTLASS_REPLAYS) / (GetParam() + ".script"));
    for (const char* shortcut : {"\nteleport ", "\nset ", "\npref ", "\nload "})
        EXPECT_EQ(("\n" + script).find(shortcut), std::string::npos) << "a replay plays, it does not use" << shortcut;

    RunResult run = Play(script + "\ndump\n", "--seed 1");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    auto scenes = Records(run, "scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.front()["name"], GetParam());
    const auto end = LastState(run);
    EXPECT_TRUE(Shows(end, "HUD", "WinMenu"));
    // An arena's win menu comes only at the pirate's death; its replay must hold three waves.
    if (end["texts"].contains("Waves")) {
        EXPECT_GE(std::stoi(end["texts"]["Waves"].get<std::string>()), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, Replay, ::testing::ValuesIn(Replays()),
                         [](const ::testing::TestParamInfo<std::string>& level) { return level.param; });

}  // namespace
