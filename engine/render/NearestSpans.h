#pragma once

#include <vector>

namespace engine {

// One axis of a scaled copy: `length` source pixels from `source` stretched over `destLength`
// pixels from `dest`.
struct ScaledSpan {
    int source = 0;
    int length = 0;
    int dest = 0;
    int destLength = 0;
};

// The source pixel that nearest-neighbour scaling shows at destination pixel `index` of `span`,
// counted from the span's start, as SDL's software scaler picks it (16.16 steps from half a step).
int NearestSource(const ScaledSpan& span, int index);

// Cuts `span` down to the destination pixels in [visibleBegin, visibleEnd) as a few spans that,
// each scaled on its own, show the same source pixels there as the whole span does. Appends
// them to `pieces`, in order; nothing when no pixel is visible. The software renderer stretches
// a copy that reaches past its target into a temporary image of the whole destination first:
// the pieces stay inside, so only visible pixels are made.
void AppendVisiblePieces(const ScaledSpan& span, int visibleBegin, int visibleEnd, std::vector<ScaledSpan>& pieces);

}  // namespace engine
