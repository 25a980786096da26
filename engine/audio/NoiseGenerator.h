#pragma once

#include <cstdint>

namespace engine {

// White noise from a seed. Sounds are rendered at load, so the same recipe must give the same
// samples on every machine and every run: a fixed xorshift, never the game's random source.
class NoiseGenerator {
public:
    explicit NoiseGenerator(uint32_t seed) : state_(seed * 2654435761u ^ 0x9E3779B9u) {
        if (state_ == 0) state_ = 0x9E3779B9u;  // xorshift stays at zero forever
    }

    // In [-1, 1).
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) * (1.0f / 8388608.0f) - 1.0f;
    }

private:
    uint32_t state_;
};

}  // namespace engine
