/*
 * Runs a log file through its life: it records what is logged while it exists, later runs append
 * to earlier ones, an overgrown file starts again, and an unwritable path is reported through the
 * log itself.
 */
#include "engine/system/LogFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/system/Log.h"

namespace {

namespace fs = std::filesystem;

class LogFileTest : public ::testing::Test {
protected:
    // The echo switch is shared by the whole process, so the destructor turns it back on.
    LogFileTest() { engine::Log::SetEchoToStderr(false); }
    ~LogFileTest() override {
        engine::Log::SetEchoToStderr(true);
        fs::remove_all(dir_);
    }

    std::string Kept() const {
        std::stringstream kept;
        kept << std::ifstream(path_).rdbuf();
        return kept.str();
    }

    // The process id keeps test processes running side by side out of each other's folder.
    fs::path dir_ = fs::temp_directory_path() / ("cutlass-log-" + std::to_string(::getpid()));
    fs::path path_ = dir_ / "data" / "cutlass.log";  // its folder is made on first use
};

TEST_F(LogFileTest, EachRunFollowsTheLastAndKeepsOnlyWhatItsRunLogged) {
    engine::Log::Write("before any run");
    {
        engine::LogFile file(path_.string(), "--- one");
        engine::Log::Write("first");
    }
    // No LogFile exists at this point, so the line must not reach the file.
    engine::Log::Write("between runs");
    {
        engine::LogFile file(path_.string(), "--- two");
        engine::Log::Write("second");
    }
    EXPECT_EQ(Kept(), "--- one\nfirst\n--- two\nsecond\n");
}

TEST_F(LogFileTest, AFileGrownPastItsLimitStartsAfresh) {
    fs::create_directories(path_.parent_path());
    // One byte over the limit, the smallest size that counts as grown past it.
    std::ofstream(path_) << std::string(engine::LogFile::kStartAfreshBytes + 1, 'x');
    {
        engine::LogFile file(path_.string(), "--- fresh");
    }
    EXPECT_EQ(Kept(), "--- fresh\n");
}

TEST_F(LogFileTest, AFileThatCannotBeWrittenIsLogged) {
    fs::create_directories(dir_);
    // A plain file takes the name of the folder the log needs, so the folder cannot be made.
    std::ofstream(dir_ / "data") << "a file, not a folder";
    // Has to exist before the LogFile to catch a complaint made while that is being constructed.
    engine::LogCapture capture;
    engine::LogFile file(path_.string(), "--- never kept");
    engine::Log::Write("still logged");
    EXPECT_TRUE(capture.Contains("The log cannot be kept in " + path_.string()));
    EXPECT_TRUE(capture.Contains("still logged"));
}

}  // namespace
