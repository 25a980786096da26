// Scripts for headless play: every line is checked or refused with a ScriptError.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/script/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    try {
        app::Script::Parse("fuzzed.script", text);
    } catch (const app::ScriptError&) {
    }
    return 0;
}
