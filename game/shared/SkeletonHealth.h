#pragma once

namespace game {

// The share of a skeleton's lives left, as its health bar shows it: 1 at full, 0 when dead.
inline float SkeletonHealthFraction(float lives, float maxLives) { return 1.0f - (maxLives - lives) / maxLives; }

}  // namespace game
