// Template files, built as a copy's source is, on top of the shipped templates.
#include <cstddef>
#include <cstdint>

#include "engine/data/ContentError.h"
#include "fuzz/FuzzedGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::FuzzedGame game("templates");
    auto engine = game.Start(data, size);
    try {
        engine->FindTemplate(fuzz::FuzzedGame::kName);
    } catch (const engine::ContentError&) {
    }
    return 0;
}
