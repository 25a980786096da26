// Scene files, built with the game's components and templates, then played for a few frames.
#include <cstddef>
#include <cstdint>

#include "engine/core/HeadlessDriver.h"
#include "engine/data/ContentError.h"
#include "fuzz/FuzzedGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::FuzzedGame game("scenes");
    auto engine = game.Start(data, size);
    try {
        engine->LoadSceneNow(fuzz::FuzzedGame::kName);
        engine::HeadlessDriver(*engine).RunFrames(10);
    } catch (const engine::ContentError&) {
    }
    return 0;
}
