#pragma once

#include "engine/core/Random.h"

namespace game {

// An arena replacement's damage or lives in wave `wave`: the template's value plus a draw in
// [2 wave - value/3, value/3 + 3 wave]. Always drawn from the template's value, so it grows
// with the wave and never compounds.
float ForWave(float templateValue, int wave, engine::Random& random);

}  // namespace game
