// Runs the cutlass command as a player's script would, and reads what it leaves behind.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

// Presses of the HUD's attack button, each given time for its swing.
inline std::string Swings(int count) {
    std::string script;
    for (int i = 0; i < count; ++i) script += "click AttackButton\nwait 0.6\n";
    return script;
}

struct RunResult {
    int exitCode = -1;
    std::vector<nlohmann::json> trace;
    std::string errors;
};

class ScriptedPlay : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("cutlass-e2e-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    RunResult Play(const std::string& script, const std::string& extraOptions = "") {
        std::ofstream(dir_ / "play.script") << script;
        return RunCutlass("--headless --prefs '" + prefs_ + "' --seed 7 --language en --script '" +
                              (dir_ / "play.script").string() + "' --screenshots '" + dir_.string() + "' " +
                              extraOptions,
                          dir_ / "trace.jsonl");
    }

    // The command with --trace TRACE and these options (a later --trace among them wins); what
    // it wrote there.
    RunResult RunCutlass(const std::string& options, const fs::path& trace) {
        fs::remove(trace);
        std::string command = std::string("'") + CUTLASS_BINARY + "' --trace '" + trace.string() + "' " + options +
                              " 2> '" + (dir_ / "stderr.txt").string() + "'";
        RunResult run;
        int status = std::system(command.c_str());
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.trace = ReadTrace(trace);
        std::stringstream errors;
        errors << std::ifstream(dir_ / "stderr.txt").rdbuf();
        run.errors = errors.str();
        return run;
    }

    static std::vector<nlohmann::json> ReadTrace(const fs::path& path) {
        std::vector<nlohmann::json> trace;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) trace.push_back(nlohmann::json::parse(line));
        return trace;
    }

    static std::vector<nlohmann::json> Records(const RunResult& run, const std::string& ev) {
        std::vector<nlohmann::json> found;
        for (const auto& record : run.trace)
            if (record["ev"] == ev) found.push_back(record);
        return found;
    }

    // The last state record of a run, or null.
    static nlohmann::json LastState(const RunResult& run) {
        auto states = Records(run, "state");
        return states.empty() ? nlohmann::json() : states.back();
    }

    // Record for record, "frame" and "t" too: a recorded run and its replay count the same fixed
    // frames, so even their clocks agree.
    static void ExpectSameTrace(const std::vector<nlohmann::json>& recorded, const std::vector<nlohmann::json>& replayed) {
        for (size_t i = 0; i < recorded.size() || i < replayed.size(); ++i) {
            ASSERT_LT(i, replayed.size()) << "the replay ends before " << recorded[i];
            ASSERT_LT(i, recorded.size()) << "the replay goes on with " << replayed[i];
            ASSERT_EQ(recorded[i], replayed[i]) << "record " << i;
        }
    }

    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    static bool Shows(const nlohmann::json& state, const std::string& canvas, const std::string& object) {
        if (!state.contains("ui") || !state["ui"].contains(canvas)) return false;
        for (const auto& name : state["ui"][canvas])
            if (name == object) return true;
        return false;
    }

    fs::path dir_;
    std::string prefs_ = ":memory:";
};

}  // namespace e2e
