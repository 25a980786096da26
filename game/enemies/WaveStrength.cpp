/*
 * Strengthens one arena stat at random: a template value of 30 in wave 2 becomes 24 to 46.
 */
#include "game/enemies/WaveStrength.h"

namespace game {

float ForWave(float templateValue, int wave, engine::Random& random) {
    const float w = static_cast<float>(wave);
    const float third = templateValue / 3.0f;
    return templateValue + random.Range(2.0f * w - third, third + 3.0f * w);
}

}  // namespace game
