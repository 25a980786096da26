#include "engine/render/NearestSpans.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

uint64_t Step(int length, int destLength) { return (uint64_t{static_cast<uint32_t>(length)} << 16) / destLength; }

// Whether dest pixels [begin, end) of `span`, scaled as a span of their own, pick what they pick in it.
bool ScalesAlike(const ScaledSpan& span, int begin, int end) {
    const int first = NearestSource(span, begin);
    const int count = NearestSource(span, end - 1) - first + 1;
    const uint64_t step = Step(count, end - begin);
    for (int index = begin; index < end; ++index)
        if (first + static_cast<int>((step / 2 + static_cast<uint64_t>(index - begin) * step) >> 16) !=
            NearestSource(span, index))
            return false;
    return true;
}

// The first dest pixel of `span` that shows source pixel `source` or a later one.
int FirstShowing(const ScaledSpan& span, int source) {
    const auto step = static_cast<int64_t>(Step(span.length, span.destLength));
    const int64_t distance = (int64_t{source} << 16) - step / 2;
    return distance <= 0 ? 0 : static_cast<int>((distance + step - 1) / step);
}

// Dest pixels [begin, end) as pieces, halved at a change of source pixel until each scales alike;
// a run of one source pixel always does.
void AppendPieces(const ScaledSpan& span, int begin, int end, std::vector<ScaledSpan>& pieces) {
    if (ScalesAlike(span, begin, end)) {
        const int first = NearestSource(span, begin);
        pieces.push_back({span.source + first, NearestSource(span, end - 1) - first + 1, span.dest + begin, end - begin});
        return;
    }
    const int middle =
        FirstShowing(span, std::max(NearestSource(span, (begin + end) / 2), NearestSource(span, begin) + 1));
    AppendPieces(span, begin, middle, pieces);
    AppendPieces(span, middle, end, pieces);
}

}  // namespace

int NearestSource(const ScaledSpan& span, int index) {
    const uint64_t step = Step(span.length, span.destLength);
    return static_cast<int>((step / 2 + static_cast<uint64_t>(index) * step) >> 16);
}

void AppendVisiblePieces(const ScaledSpan& span, int visibleBegin, int visibleEnd, std::vector<ScaledSpan>& pieces) {
    const int begin = std::max(visibleBegin - span.dest, 0);
    const int end = std::min(visibleEnd - span.dest, span.destLength);
    if (begin < end) AppendPieces(span, begin, end, pieces);
}

}  // namespace engine
