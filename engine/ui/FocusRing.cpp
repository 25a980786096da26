/*
 * Draws a ring around a button as three nested frames, dark, gold and dark, worked from the
 * outside in. The widths are rounded to whole pixels before any rectangle is derived from them, so
 * the frames meet without gaps or overlap.
 */
#include "engine/ui/FocusRing.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Color.h"
#include "engine/render/DrawTarget.h"

namespace engine {
namespace {

// Reference pixels, from the button outwards.
constexpr float kGap = 3.0f;
constexpr float kInnerEdge = 1.0f;
constexpr float kBand = 4.0f;
constexpr float kOuterEdge = 2.0f;
constexpr Color kGold{1.0f, 0.843f, 0.369f, 1.0f};
constexpr Color kEdge{0.106f, 0.071f, 0.031f, 0.9f};

// Whole screen pixels, one at least, so the ring keeps its look at every size.
float Pixels(float reference, float scale) { return std::max(1.0f, std::round(reference * scale)); }

// A negative `by` shrinks the rectangle, which is how DrawFocusRing steps inwards.
RectF Grown(RectF rect, float by) { return {rect.x - by, rect.y - by, rect.w + 2 * by, rect.h + 2 * by}; }

// A frame `thickness` wide just inside `outer`.
void Frame(DrawTarget& target, RectF outer, float thickness, Color color) {
    // The side strips stop short of the corners, which the top and bottom strips already cover;
    // otherwise the partly transparent edge colour would be drawn twice there.
    const float inner = outer.h - 2 * thickness;
    target.FillRect({outer.x, outer.y, outer.w, thickness}, color);
    target.FillRect({outer.x, outer.y + outer.h - thickness, outer.w, thickness}, color);
    target.FillRect({outer.x, outer.y + thickness, thickness, inner}, color);
    target.FillRect({outer.x + outer.w - thickness, outer.y + thickness, thickness, inner}, color);
}

}  // namespace

void DrawFocusRing(DrawTarget& target, RectF button, float scale) {
    const float gap = Pixels(kGap, scale);
    const float innerEdge = Pixels(kInnerEdge, scale);
    const float band = Pixels(kBand, scale);
    const float outerEdge = Pixels(kOuterEdge, scale);
    // At scale 1 the button grows by 3 + 1 + 4 + 2 = 10 on each side; the frames then use up 2, 4
    // and 1, leaving the gap of 3 clear.
    RectF edge = Grown(button, gap + innerEdge + band + outerEdge);
    Frame(target, edge, outerEdge, kEdge);
    RectF gold = Grown(edge, -outerEdge);
    Frame(target, gold, band, kGold);
    Frame(target, Grown(gold, -band), innerEdge, kEdge);
}

}  // namespace engine
