#pragma once

#include <string>

#include "engine/data/JsonDocument.h"
#include "engine/math/Gradient.h"

namespace engine {

// A colour ramp from data: {"keys": [{"time": 0, "color": "#ffe08a"}, {"time": 1, "color": "#c0392b00"}]}.
// Times run 0..1 in order; an equal time twice makes a hard step. Throws ContentError.
Gradient ReadGradient(const JsonDocument& doc, std::string name);

}  // namespace engine
