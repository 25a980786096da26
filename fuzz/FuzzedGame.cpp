/*
 * Runs the game's content from a temporary folder of links in which one file is replaced by each
 * input. The constructor does the shared work once: links, library, component registration. Start
 * then writes the input, resets the process-wide state and binds it to a fresh engine. The
 * destructor deletes the folder.
 */
#include "fuzz/FuzzedGame.h"

#include <unistd.h>

#include <fstream>

#include "app/demo/DemoBehaviours.h"
#include "engine/content/ContentRegistration.h"
#include "engine/system/Log.h"
#include "engine/system/Paths.h"
#include "game/GameComponents.h"
#include "game/meta/LangManager.h"
#include "game/services/GPS.h"
#include "game/shared/ProcessState.h"

namespace fuzz {

namespace fs = std::filesystem;

FuzzedGame::FuzzedGame(const std::string& folder)
    : root_(fs::temp_directory_path() / ("cutlass-fuzz-" + std::to_string(::getpid()))),
      file_(folder + "/" + kName + ".json") {
    // The process id keeps fuzzers running side by side apart; this clears what an earlier process
    // with the same id left behind.
    fs::remove_all(root_);
    fs::create_directories(root_ / folder);
    for (const auto& entry : fs::directory_iterator(engine::ContentDirectory())) {
        if (entry.path().filename() != folder) {
            fs::create_symlink(entry.path(), root_ / entry.path().filename());
            continue;
        }
        // This folder is a real one with its files linked singly, so the fuzzed file is written
        // here and not through a link into the shipped content.
        for (const auto& file : fs::directory_iterator(entry.path()))
            fs::create_symlink(file.path(), root_ / folder / file.path().filename());
    }
    library_ = std::make_unique<engine::ContentLibrary>(root_);
    // The game's own lines would drown the fuzzer's.
    engine::Log::SetEchoToStderr(false);
    game::RegisterGameComponents();
    demo::RegisterDemoComponents();
}

FuzzedGame::~FuzzedGame() { fs::remove_all(root_); }

std::unique_ptr<engine::Engine> FuzzedGame::Start(const uint8_t* data, size_t size) {
    // The temporary stream closes at the end of this statement, so the input is on disk before
    // anything loads it.
    std::ofstream(root_ / file_, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    game::ProcessState::Reset();
    auto engine = std::make_unique<engine::Engine>();
    game::GPS::Bind(engine.get());
    game::LangManager::Bind(&engine->device());
    engine::RegisterContent(*engine, *library_);
    return engine;
}

}  // namespace fuzz
