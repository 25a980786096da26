#pragma once

#include <optional>
#include <string>

#include "engine/math/Rect.h"

namespace app {

struct Options {
    bool headless = false;
    std::string scene = "demo";
    int frames = -1;  // -1: until the player quits
    std::string screenshot;
    engine::SizeI size{960, 640};
    bool help = false;
    bool version = false;
};

// Throws std::invalid_argument naming the bad option.
Options ParseCommandLine(int argc, const char* const* argv);
const char* Usage();

}  // namespace app
