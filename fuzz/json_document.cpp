// The JSON reader under every content file: any text is read or refused with a ContentError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/data/ContentError.h"
#include "engine/data/JsonDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        engine::JsonDocument::Parse("fuzzed.json", std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const engine::ContentError&) {
    }
    return 0;
}
