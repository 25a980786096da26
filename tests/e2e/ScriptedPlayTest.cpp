/*
 * Checks the script runner itself: what a good script writes, and how a bad one or a bad option is
 * refused. One test drives the demo scene and follows its commands through the trace to a
 * screenshot on disk. The parameterized cases each feed one faulty script and expect exit code 2
 * with the file, line and reason in the errors. The last two tests cover scripts that cannot be
 * read and outputs that cannot be written, where the message names the file or the option instead
 * of a script line.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "e2e/ScriptedRun.h"

namespace {

using e2e::RunResult;
using e2e::ScriptedPlay;
namespace fs = std::filesystem;

TEST_F(ScriptedPlay, DemoScriptWritesItsRecordsInOrderAndAShot) {
    // No frame passes between dump and inspect, which is why both must report the same position
    // further down. The label's new text holds a blank, so the script has to quote it.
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
    // Guards the front() and back() calls below, which must not be made on an empty trace.
    ASSERT_GE(run.trace.size(), 5u);
    EXPECT_EQ(run.trace.front()["ev"], "scene");
    EXPECT_EQ(run.trace.front()["name"], "demo");
    EXPECT_EQ(run.trace.back()["ev"], "quit");
    // Half a second is 30 frames and the other commands add none; had quit been passed over, the
    // last 100 frames would have brought the count to 130.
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
    // Any text in the dump may match, so the check does not depend on the name the label is listed
    // under.
    for (const auto& [name, text] : state["texts"].items()) relabelled = relabelled || text == "Ahoy there";
    EXPECT_TRUE(relabelled);

    auto inspected = Records(run, "inspect");
    ASSERT_EQ(inspected.size(), 1u);
    EXPECT_EQ(inspected[0]["name"], "pirate");
    EXPECT_EQ(inspected[0]["position"], state["pirate"]["position"]);

    std::ifstream shot(dir_ / "first.png", std::ios::binary);
    // Zeroed first, so a missing or empty file leaves no stray bytes that could pass for a
    // signature. A PNG file has "PNG" in its bytes 1 to 3, after one byte that is not text.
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

// Most cases fail on their first line; those with earlier good lines show that the count moves on.
// Some sit just past a limit: 1e39 is more than a float can hold, and day 32 is one over the
// range. In "size 20x" the width is fine and the height is missing, so the message quotes an empty
// value.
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
                      BadLine{"key Fly down\n", 1, "no input button is named 'Fly'"},
                      // Windows line endings: a carriage return is a blank.
                      BadLine{"wait 0.1\r\n\r# a comment\r\nsail away\r\n", 3, "unknown command 'sail'"},
                      BadLine{"wait 1e30\n", 1, "cannot wait longer than 35791394 seconds"},
                      BadLine{"teleport 1e39 1e39\n", 1, "expected a number from"},
                      BadLine{"axis Horizontal 5\n", 1, "expected a number from -1 to 1, not '5'"},
                      BadLine{"\"frames 1\n", 1, "a quote is not closed"},
                      BadLine{"click \"Play\n", 1, "a quote is not closed"},
                      BadLine{"dump extra\n", 1, "dump takes no argument"},
                      BadLine{"quit now\n", 1, "quit takes no argument"},
                      BadLine{"pref \"\" 5\n", 1, "a preference key cannot be empty"},
                      // A header sets the run up before it starts, so it comes first and is read first.
                      BadLine{"seed 3\nframes 1\nday 4\n", 3, "day sets the run up, so it goes before every other command"},
                      BadLine{"language en\nday 32\n", 2, "day wants a whole number from 1 to 31, not '32'"},
                      BadLine{"size 20x\n", 1, "size wants a whole number from 16 to 8192, not ''"},
                      BadLine{"frames 1\npointer 0 up jump\nframes 1\n", 2, "pointer 0 holds no button named 'jump'"},
                      BadLine{"pad RightX 0.5\n", 1, "the gamepad's axes are LeftX and LeftY, not 'RightX'"}));

// A script that cannot be read stops the run before it starts, naming the file alone.
TEST_F(ScriptedPlay, AScriptThatCannotBeReadIsRefused) {
    fs::create_directory(dir_ / "folder.script");
    // Only the first entry spells out std::pair; the list's type is deduced from it, and the
    // second can then be plain braces.
    for (auto [name, says] : {std::pair{"folder.script", "is a directory"}, {"missing.script", "cannot be read"}}) {
        RunResult run = Play("", "--script '" + (dir_ / name).string() + "'");
        EXPECT_EQ(run.exitCode, 2) << name;
        // The reason follows the file name directly, as in "missing.script: cannot be read", so a
        // line number between them would fail the check.
        EXPECT_NE(run.errors.find(std::string(name) + ": " + says), std::string::npos) << run.errors;
    }
}

// Files the command line names that cannot be written are bad arguments, found before the run.
TEST_F(ScriptedPlay, AnOutputThatCannotBeWrittenIsABadArgument) {
    std::ofstream(dir_ / "plain") << "a file, not a folder";
    for (const char* option : {"--trace", "--record", "--screenshot", "--prefs"}) {
        // "plain" is a regular file, so no path below it can be opened, whatever the user's
        // permissions; the system reports that as "Not a directory".
        RunResult run = Play("dump\n", std::string(option) + " '" + (dir_ / "plain" / "out").string() + "'");
        EXPECT_EQ(run.exitCode, 2) << option;
        EXPECT_NE(run.errors.find(std::string("cutlass: ") + option + ": "), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("Not a directory"), std::string::npos) << run.errors;
    }
}

}  // namespace
