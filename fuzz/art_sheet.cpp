// Art sheets: pixel art as text, baked into sprites with every palette.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/content/ArtSheet.h"
#include "engine/data/ContentError.h"
#include "engine/data/JsonDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        std::string_view text(reinterpret_cast<const char*>(data), size);
        engine::BakeArtSheet(engine::JsonDocument::Parse("art/fuzzed.json", text), "fuzzed");
    } catch (const engine::ContentError&) {
    }
    return 0;
}
