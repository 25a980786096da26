// Scores: instruments and voices of note text, rendered to a looping clip.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/audio/MusicScore.h"
#include "engine/data/ContentError.h"
#include "engine/data/JsonDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        std::string_view text(reinterpret_cast<const char*>(data), size);
        engine::RenderMusicScore(engine::JsonDocument::Parse("music/fuzzed.json", text), "fuzzed");
    } catch (const engine::ContentError&) {
    }
    return 0;
}
