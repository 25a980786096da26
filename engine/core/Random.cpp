/*
 * Draws integers from a half-open range and floats from a closed one. Queued results come first
 * and leave the generator untouched, so the seeded sequence carries on where it was once the queue
 * is empty.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

int Random::Range(int a, int b) {
    if (!queued_.empty()) {
        auto* queued = std::get_if<int>(&queued_.front());
        if (!queued) throw std::logic_error("an integer draw found a queued float");
        int result = *queued;
        if (b > a && (result < a || result >= b))
            throw std::logic_error("queued integer " + std::to_string(result) + " is outside [" +
                                   std::to_string(a) + ", " + std::to_string(b) + ")");
        // Removed only after the checks, so a draw that throws leaves the result at the front of
        // the queue.
        queued_.pop_front();
        return result;
    }
    // An empty range uses up no random number.
    if (b <= a) return a;
    // The distribution includes both its bounds, hence b - 1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(a, b - 1)(generator_);
}

float Random::Range(float a, float b) {
    if (!queued_.empty()) {
        auto* queued = std::get_if<float>(&queued_.front());
        if (!queued) throw std::logic_error("a float draw found a queued integer");
        float result = *queued;
        // The bounds may come in either order: Range(5, 1) accepts a queued 3.
        if (result < std::min(a, b) || result > std::max(a, b))
            throw std::logic_error("queued float " + std::to_string(result) + " is outside [" +
                                   std::to_string(a) + ", " + std::to_string(b) + "]");
        queued_.pop_front();
        return result;
    }
    // A closed interval: draw on [0, 1] in 2^24 even steps so both ends can come.
    constexpr uint32_t kSteps = 1u << 24;
    // A float holds every integer up to 2^24 exactly, so no step is rounded. Step 2^23 of Range(2,
    // 4) gives 2 + 2 * 0.5 = 3.
    auto step = std::uniform_int_distribution<uint32_t>(0, kSteps)(generator_);
    return a + (b - a) * (static_cast<float>(step) / static_cast<float>(kSteps));
}

}  // namespace engine
