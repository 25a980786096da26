/*
 * Plants an unreadable save, plays twice on it, and checks that the first run keeps the bytes
 * under a new name and tells so until the notice is clicked away, while the second run finds a
 * save it can read.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/ScriptedRun.h"

namespace {

using e2e::RunResult;
using e2e::ScriptedPlay;
namespace fs = std::filesystem;

TEST_F(ScriptedPlay, TheFirstMenuTellsWhereADamagedSaveWasKeptUntilOkIsClicked) {
    prefs_ = (dir_ / "prefs.sqlite").string();
    const std::string damaged(3000, '\x5a');
    // The temporary stream closes at the end of this statement, so all 3000 bytes are on disk
    // before the game starts.
    std::ofstream(prefs_, std::ios::binary) << damaged;

    RunResult run = Play("frames 1\ndump\nclick NoticeOk\nframes 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    std::vector<fs::path> kept;
    // The name's ending is not known beforehand, so the copy is found by its prefix; rfind from
    // position 0 matches only at the start.
    for (const auto& entry : fs::directory_iterator(dir_))
        if (entry.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(ReadFile(kept[0]) == damaged);

    auto states = Records(run, "state");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(Shows(states[0], "Title", "NoticeWindow"));
    EXPECT_EQ(states[0]["texts"]["NoticeText"], "Saved progress could not be read. It was kept as " +
                                                    kept[0].filename().string() + "; a new game was started.");
    EXPECT_FALSE(Shows(states[1], "Title", "NoticeWindow"));

    // The fresh save reads well: the next run says nothing.
    RunResult again = Play("frames 1\ndump\n");
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    EXPECT_FALSE(Shows(LastState(again), "Title", "NoticeWindow"));
}

}  // namespace
