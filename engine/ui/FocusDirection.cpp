/*
 * Picks the rectangle that directional focus moves to by scoring each candidate on its gap ahead
 * plus a weighted gap sideways. Spans reorders a rectangle's axes into along and across, so one
 * loop serves all four directions.
 */
#include "engine/ui/FocusDirection.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// A step sideways costs this much more than a step ahead.
constexpr float kSidewaysWeight = 2.0f;

struct Span {
    float from;
    float to;
};

// The space between two spans on a line; 0 when they overlap.
float Gap(Span a, Span b) { return std::max(0.0f, std::max(a.from, b.from) - std::min(a.to, b.to)); }

bool Horizontal(FocusDirection direction) {
    return direction == FocusDirection::Left || direction == FocusDirection::Right;
}

// Along the direction, then across it.
std::pair<Span, Span> Spans(RectF rect, FocusDirection direction) {
    Span x{rect.x, rect.x + rect.w};
    Span y{rect.y, rect.y + rect.h};
    return Horizontal(direction) ? std::pair{x, y} : std::pair{y, x};
}

float Centre(Span span) { return (span.from + span.to) * 0.5f; }

}  // namespace

std::optional<size_t> NearestInDirection(RectF from, const std::vector<RectF>& candidates, FocusDirection direction) {
    // Screen y grows down, so Right and Down are the positive directions; the sign makes forward
    // positive for whatever lies ahead.
    const float ahead = direction == FocusDirection::Right || direction == FocusDirection::Down ? 1.0f : -1.0f;
    const auto [fromAlong, fromAcross] = Spans(from, direction);
    std::optional<size_t> best;
    float bestCost = 0.0f;
    float bestDistance = 0.0f;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const auto [along, across] = Spans(candidates[i], direction);
        const float forward = (Centre(along) - Centre(fromAlong)) * ahead;
        // Level centres are dropped too, so `from` cannot choose itself when it is among the
        // candidates.
        if (forward <= 0.0f) continue;
        // One 30 ahead in the same row costs 30; one 10 ahead but 15 out of the row costs 10 + 2 *
        // 15 = 40 and loses.
        const float cost = Gap(fromAlong, along) + kSidewaysWeight * Gap(fromAcross, across);
        const float distance = std::hypot(forward, Centre(across) - Centre(fromAcross));
        // Strict comparisons let the earlier candidate keep a full tie.
        if (!best || cost < bestCost || (cost == bestCost && distance < bestDistance)) {
            best = i;
            bestCost = cost;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace engine
