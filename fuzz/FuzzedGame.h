#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/ContentLibrary.h"
#include "engine/runtime/Engine.h"

namespace fuzz {

// The game's content as the game reads it, with each input standing as one more file of a
// folder, FOLDER/fuzzed.json, beside the shipped ones (linked from the build's content into a
// folder of its own). Assets load once and are shared, as in the game; each input gets a fresh
// engine.
class FuzzedGame {
public:
    static constexpr const char* kName = "fuzzed";

    explicit FuzzedGame(const std::string& folder);
    ~FuzzedGame();
    FuzzedGame(const FuzzedGame&) = delete;
    FuzzedGame& operator=(const FuzzedGame&) = delete;

    // Writes the input as the fuzzed file; the engine has the game's components and the
    // content registered, as a session's has.
    std::unique_ptr<engine::Engine> Start(const uint8_t* data, size_t size);
    const engine::ContentLibrary& library() const { return *library_; }
    // The fuzzed file as the library names it: "FOLDER/fuzzed.json".
    const std::string& file() const { return file_; }

private:
    std::filesystem::path root_;
    std::string file_;
    std::unique_ptr<engine::ContentLibrary> library_;
};

}  // namespace fuzz
