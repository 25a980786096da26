#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <variant>

namespace engine {

// A source of random draws (the scene tree holds one for play and one for looks). Tests
// queue exact results so every branch can be reached on purpose; a queued result is used by
// the next draw, which must be of the same kind and range, or the draw throws
// std::logic_error (a test that queued the wrong thing).
class Random {
public:
    explicit Random(uint64_t seed = 0) : generator_(seed) {}
    void Seed(uint64_t seed) { generator_.seed(seed); }

    // In [a, b): never b. With b <= a, returns a.
    int Range(int a, int b);
    // In [a, b]: either bound may come.
    float Range(float a, float b);

    void Queue(int result) { queued_.emplace_back(result); }
    void Queue(float result) { queued_.emplace_back(result); }
    size_t QueuedCount() const { return queued_.size(); }

private:
    std::mt19937_64 generator_;
    std::deque<std::variant<int, float>> queued_;
};

}  // namespace engine
