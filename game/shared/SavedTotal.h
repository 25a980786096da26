#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

// The saved coin and kill totals as play reads them: play never takes one below 0.
inline int PlayableTotal(int saved) { return std::max(saved, 0); }

// A total plus an amount, held at the 32-bit limits rather than wrapping round.
inline int AddToTotal(int total, int amount) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{total} + amount, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max()));
}

}  // namespace game
