/*
 * Changes a real temporary folder step by step and asks one FolderWatch after each step whether
 * anything below the root differs from the last time it was asked.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/system/FolderWatch.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(FolderWatch, SeesFilesAddedWrittenAndRemovedBelowIt) {
    // The random suffix keeps runs that share the temporary folder apart.
    const fs::path root = fs::temp_directory_path() / ("folder-watch-" + std::to_string(std::random_device{}()));
    fs::create_directories(root / "layouts");
    std::ofstream(root / "layouts/map0.json") << "[1]";
    FolderWatch watch(root);
    // What exists when the watch is built is its starting point, so map0.json doesn't count as a
    // change.
    EXPECT_FALSE(watch.Changed());

    // Rewritten with the same size: only its time tells, however coarse the file system's clock.
    std::ofstream(root / "layouts/map0.json") << "[2]";
    fs::last_write_time(root / "layouts/map0.json", fs::last_write_time(root / "layouts/map0.json") + std::chrono::seconds(2));
    EXPECT_TRUE(watch.Changed());
    EXPECT_FALSE(watch.Changed()) << "a change is told once";

    // Neither folder existed when the watch began, yet a file inside them is noticed.
    fs::create_directories(root / "scenes/new");
    std::ofstream(root / "scenes/new/map9.json") << "{}";
    EXPECT_TRUE(watch.Changed());
    fs::remove(root / "scenes/new/map9.json");
    EXPECT_TRUE(watch.Changed());

    fs::remove_all(root);
    EXPECT_TRUE(watch.Changed()) << "a folder gone is a folder emptied";
    EXPECT_FALSE(watch.Changed());
}

}  // namespace
}  // namespace engine
