#include "engine/services/ServiceQueue.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Time.h"

namespace engine {
namespace {

// Sixtieths of a second summed up drift a little; half a second must still mean 30 frames.
constexpr double kClockSlack = 1e-6;

}  // namespace

void ServiceQueue::Post(double delaySeconds, std::function<void()> call) {
    entries_.push_back({time_.realTime() + std::max(delaySeconds, 0.0), nextOrder_++, std::move(call)});
}

void ServiceQueue::RunDue() {
    const double now = time_.realTime() + kClockSlack;
    auto firstDue =
        std::stable_partition(entries_.begin(), entries_.end(), [now](const Entry& entry) { return entry.due > now; });
    std::vector<Entry> due(std::make_move_iterator(firstDue), std::make_move_iterator(entries_.end()));
    entries_.erase(firstDue, entries_.end());
    std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (const Entry& entry : due) entry.call();
}

}  // namespace engine
