#include <fstream>
#include <string>

#include "e2e/ScriptedRun.h"

namespace {

using e2e::RunResult;
using e2e::ScriptedPlay;

TEST_F(ScriptedPlay, DemoScriptWritesItsRecordsInOrderAndAShot) {
    RunResult run = Play(
        "# the demo, driven\n"
        "axis Horizontal 1\n"
        "wait 0.5\n"
        "axis Horizontal 0\n"
        "pref coins 12\n"
        "set english UiText.text \"Ahoy there\"\n"
        "dump\n"
        "inspect pirate\n"
        "shot first\n"
        "quit\n"
        "frames 100\n",
        "--scene demo");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_GE(run.trace.size(), 5u);
    EXPECT_EQ(run.trace.front()["ev"], "scene");
    EXPECT_EQ(run.trace.front()["name"], "demo");
    EXPECT_EQ(run.trace.back()["ev"], "quit");
    EXPECT_EQ(run.trace.back()["frame"], 30) << "quit ends the run before the frames after it";

    auto prefs = Records(run, "pref");
    ASSERT_EQ(prefs.size(), 1u);
    EXPECT_EQ(prefs[0]["key"], "coins");
    EXPECT_EQ(prefs[0]["value"], 12);

    auto states = Records(run, "state");
    ASSERT_EQ(states.size(), 1u);
    const auto& state = states[0];
    EXPECT_EQ(state["scene"], "demo");
    EXPECT_EQ(state["prefs"]["coins"], 12);
    EXPECT_GT(state["pirate"]["position"][0].get<float>(), 0.0f) << "held right for half a second";
    bool relabelled = false;
    for (const auto& [name, text] : state["texts"].items()) relabelled = relabelled || text == "Ahoy there";
    EXPECT_TRUE(relabelled);

    auto inspected = Records(run, "inspect");
    ASSERT_EQ(inspected.size(), 1u);
    EXPECT_EQ(inspected[0]["name"], "pirate");
    EXPECT_EQ(inspected[0]["position"], state["pirate"]["position"]);

    std::ifstream shot(dir_ / "first.png", std::ios::binary);
    char signature[8] = {};
    shot.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

struct BadLine {
    const char* script;
    int line;
    const char* says;
};

class ScriptedPlayErrors : public ScriptedPlay, public ::testing::WithParamInterface<BadLine> {};

TEST_P(ScriptedPlayErrors, StopWithExitCodeTwoNamingTheLine) {
    RunResult run = Play(GetParam().script, "--scene demo");
    EXPECT_EQ(run.exitCode, 2);
    std::string where = "play.script:" + std::to_string(GetParam().line) + ": ";
    EXPECT_NE(run.errors.find(where), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(GetParam().says), std::string::npos) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Script, ScriptedPlayErrors,
    ::testing::Values(BadLine{"frames 1\nsail away\n", 2, "unknown command 'sail'"},
                      BadLine{"wait\n", 1, "expected: wait SECONDS"},
                      BadLine{"wait soon\n", 1, "expected a number"},
                      BadLine{"frames 2\n\n# nothing\nclick NoSuchButton\n", 4, "NoSuchButton"},
                      BadLine{"inspect @NoSuchType\n", 1, "no component type is named 'NoSuchType'"},
                      BadLine{"teleport nowhere\n", 1, "no active object is named 'nowhere'"},
                      BadLine{"shot ../outside\n", 1, "a shot's name"},
                      BadLine{"load atlantis\n", 1, "there is no scene named 'atlantis'"},
                      BadLine{"set pirate SpriteRenderer.flipX maybe\n", 1, "flipX"},
                      BadLine{"key Fly down\n", 1, "no input button is named 'Fly'"}));

}  // namespace
