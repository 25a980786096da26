// Sound recipes: synth parts rendered to a clip.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/audio/SoundRecipe.h"
#include "engine/data/ContentError.h"
#include "engine/data/JsonDocument.h"

// A ContentError is the expected answer to malformed input and is swallowed; whatever else escapes
// ends the run as a finding. The bytes need no terminator.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        std::string_view text(reinterpret_cast<const char*>(data), size);
        engine::RenderSoundRecipe(engine::JsonDocument::Parse("sounds/fuzzed.json", text), "fuzzed");
    } catch (const engine::ContentError&) {
    }
    return 0;
}
