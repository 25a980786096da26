// Level layouts: a grid of characters read with the shipped tile sets, then built with its
// tiles, colliders and template copies.
#include <cstddef>
#include <cstdint>

#include "engine/content/LevelLayout.h"
#include "engine/data/ContentError.h"
#include "fuzz/FuzzedGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::FuzzedGame game("layouts");
    auto engine = game.Start(data, size);
    try {
        const engine::ContentLibrary& library = game.library();
        auto layout = engine::ReadLevelLayout(library.Load(game.file()), fuzz::FuzzedGame::kName, library);
        engine::BuildLevelLayout(*engine, engine->CreateObject("Level"), *layout);
    } catch (const engine::ContentError&) {
    }
    return 0;
}
