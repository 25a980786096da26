#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Time;

// Answers that a local service owes the game, each due at a real time: they are made on the
// main thread from a frame hook, never inside the call that asked, so callers see the same
// order of events a networked service would give them.
class ServiceQueue {
public:
    explicit ServiceQueue(const Time& time) : time_(time) {}

    // Due delaySeconds of real time from now (0: at the next turn).
    void Post(double delaySeconds, std::function<void()> call);
    // Makes every call due by now, earliest first, ties in posting order. Calls posted by them
    // wait for the next turn.
    void RunDue();

private:
    struct Entry {
        double due;
        uint64_t order;
        std::function<void()> call;
    };

    const Time& time_;
    std::vector<Entry> entries_;
    uint64_t nextOrder_ = 0;
};

}  // namespace engine
