// The game in a window, on a display of the test's own, played by the keyboard and the mouse
// with --record; the recording replayed headless plays the same run.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/ScriptedRun.h"

namespace {

using e2e::RunResult;
using e2e::ScriptedPlay;
namespace fs = std::filesystem;

// Starts a program, with these NAME=VALUE entries added to its environment and its output to
// outputFile.
pid_t Start(const std::vector<std::string>& command, const std::vector<std::string>& environment,
            const fs::path& outputFile) {
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    int output = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(output, STDOUT_FILENO);
    ::dup2(output, STDERR_FILENO);
    for (const std::string& entry : environment) ::putenv(const_cast<char*>(entry.c_str()));
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
}

// Waits up to the time given; false when it is still running.
bool WaitFor(pid_t pid, std::chrono::seconds most, int& exitCode) {
    auto end = std::chrono::steady_clock::now() + most;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

// A slow build maps its window seconds before it has loaded the scene; input sent meanwhile all
// lands in the first frame, before the HUD is laid out, and a click there presses nothing.
bool WaitForTheScene(const fs::path& trace, std::chrono::seconds most) {
    auto end = std::chrono::steady_clock::now() + most;
    auto loaded = [&trace] {
        std::ifstream in(trace, std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), {}};
        return text.find("\"ev\":\"scene\"") != std::string::npos;
    };
    while (!loaded()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // its first frames
    return true;
}

// The window system's libraries leave allocations behind at exit, which a sanitizer build's
// leak check would lay at the game's door; the headless replay is checked in full.
std::string LeaksUnchecked() {
    const char* options = std::getenv("ASAN_OPTIONS");
    return std::string("ASAN_OPTIONS=") + (options ? std::string(options) + ":" : "") + "detect_leaks=0";
}

// An X display of the test's own: the server picks a free number and tells it on a pipe.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const fs::path& outputFile) {
        int pipe[2];
        if (::pipe(pipe) != 0) return;
        pid_ = Start({"Xvfb", "-displayfd", std::to_string(pipe[1]), "-screen", "0", "1024x768x24", "-nolisten",
                      "tcp"},
                     {}, outputFile);
        ::close(pipe[1]);
        pollfd told{pipe[0], POLLIN, 0};
        char number[16] = {};
        if (::poll(&told, 1, 10000) == 1 && ::read(pipe[0], number, sizeof number - 1) > 0)
            name_ = ":" + std::string(number, std::strcspn(number, "\n"));
        ::close(pipe[0]);
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Empty when the server did not start.
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// What a player does in map1, in xdotool's words: runs to the vase and breaks it with the HUD's
// attack button, runs on to the first skeleton and fights it with J, presses the jump button and
// slides off it (no jump), then runs and jumps with Space. The buttons' places are those of the
// HUD on a 480x320 screen.
std::string PlayMapOne() {
    std::string play = "search --sync --name 'Cutlass Coast' windowfocus --sync %1 keydown Right sleep 1 keyup Right"
                       " mousemove --window %1 372 280";
    for (int swing = 0; swing < 3; ++swing) play += " click 1 sleep 0.6";
    play += " keydown Right sleep 1.5 keyup Right";
    for (int swing = 0; swing < 10; ++swing) play += " key j sleep 0.6";
    play += " mousemove --window %1 440 280 mousedown 1 sleep 0.2 mousemove --window %1 240 100 mouseup 1";
    play += " keydown Right";
    for (int jump = 0; jump < 4; ++jump) play += " sleep 0.45 key space";
    return play + " keyup Right";
}

TEST_F(ScriptedPlay, MapOnePlayedInAWindowReplaysHeadlessToTheSameTrace) {
    VirtualDisplay display(dir_ / "xvfb.txt");
    ASSERT_FALSE(display.name().empty())
        << "Xvfb could not start a display (scripts/bootstrap installs xvfb): " << ReadFile(dir_ / "xvfb.txt");

    fs::path recording = dir_ / "played.script";
    fs::path played = dir_ / "played.jsonl";
    pid_t game = Start({CUTLASS_BINARY, "--scene", "map1", "--prefs", ":memory:", "--size", "480x320", "--record",
                        recording.string(), "--trace", played.string()},
                       {"DISPLAY=" + display.name(), "SDL_AUDIODRIVER=dummy", LeaksUnchecked()}, dir_ / "game.txt");
    ASSERT_TRUE(WaitForTheScene(played, std::chrono::seconds(60))) << ReadFile(dir_ / "game.txt");
    std::string drive = "DISPLAY=" + display.name() + " timeout 30 xdotool " + PlayMapOne() + " > '" +
                        (dir_ / "xdotool.txt").string() + "' 2>&1";
    int driven = std::system(drive.c_str());
    // SDL takes a terminating signal for the player's quit.
    ::kill(game, SIGTERM);
    int gameExit = -1;
    if (!WaitFor(game, std::chrono::seconds(10), gameExit)) {
        ::kill(game, SIGKILL);
        ::waitpid(game, nullptr, 0);
        FAIL() << "the game did not close: " << ReadFile(dir_ / "game.txt");
    }
    ASSERT_EQ(gameExit, 0) << ReadFile(dir_ / "game.txt");
    ASSERT_EQ(driven, 0) << "xdotool could not play (scripts/bootstrap installs xdotool): "
                         << ReadFile(dir_ / "xdotool.txt");

    std::string text = ReadFile(recording);
    for (const char* line : {"scene map1", "input Right down", "pointer 0 down AttackButton", "pointer 0 up AttackButton",
                             "input J down", "pointer 0 off JumpButton", "input Space down"})
        EXPECT_NE(text.find("\n" + std::string(line) + "\n"), std::string::npos) << line << " in\n" << text;

    // The replay alone, with a look at where the pirate got to.
    std::ofstream(recording, std::ios::app) << "dump\n";
    RunResult replayed = RunCutlass("--headless --script '" + recording.string() + "'", dir_ / "replayed.jsonl");
    ASSERT_EQ(replayed.exitCode, 0) << replayed.errors;
    ASSERT_FALSE(replayed.trace.empty());
    nlohmann::json last = replayed.trace.back();
    replayed.trace.pop_back();
    ExpectSameTrace(ReadTrace(played), replayed.trace);
    ASSERT_EQ(last["ev"], "state");
    EXPECT_GT(last["pirate"]["position"][0].get<float>(), 10.0f) << "the pirate ran well into the level";
}

}  // namespace
