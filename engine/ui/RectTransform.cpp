/*
 * Works out where a UI element lands on screen from its anchors, pivot, size and offset.
 * ScreenRect(screen) asks UiRectOf for the parent's rectangle and UiRectOf calls ScreenRect in
 * turn, so a lookup climbs the tree until a canvas or the root settles it on the whole screen.
 * Scale and narrowness are looked up separately from the canvas above. No rectangle is stored, so
 * each call walks the tree again.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneTree.h"
#include "engine/data/FieldTraits.h"
#include "engine/system/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NarrowPlacementSetting.h"

namespace engine {

void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("narrow", &RectTransform::narrow);
}

RectF RectTransform::ScreenRect(RectF parent, float scale, bool narrowScreen) const {
    auto part = [narrowScreen](const std::optional<Vec2>& narrowPart, Vec2 wide) {
        return narrowScreen ? narrowPart.value_or(wide) : wide;
    };
    const Vec2 lowAnchor = part(narrow.anchorMin, anchorMin);
    const Vec2 highAnchor = part(narrow.anchorMax, anchorMax);
    const Vec2 ownPivot = part(narrow.pivot, pivot);
    const Vec2 size = part(narrow.sizeDelta, sizeDelta);
    const Vec2 offset = part(narrow.anchoredPosition, anchoredPosition);
    // Worked y-up from the parent's bottom-left, then flipped once at the end.
    float minX = lowAnchor.x * parent.w;
    float maxX = highAnchor.x * parent.w;
    float minY = lowAnchor.y * parent.h;
    float maxY = highAnchor.y * parent.h;
    // The anchor box is already in screen pixels, so only the size is scaled: anchors 0 and 1 in a
    // parent 800 wide, with size.x -40 at scale 2, give 800 - 80 = 720.
    float width = maxX - minX + size.x * scale;
    float height = maxY - minY + size.y * scale;
    float pivotX = minX + (maxX - minX) * ownPivot.x + offset.x * scale;
    float pivotY = minY + (maxY - minY) * ownPivot.y + offset.y * scale;
    // With anchors and pivot at 1, a parent 800 wide, width 100 and offset -20 at scale 1, the
    // pivot sits at 780 and the left edge at 680.
    float left = pivotX - ownPivot.x * width;
    float bottom = pivotY - ownPivot.y * height;
    // The top edge is bottom + height above the parent's lower edge: in a parent 600 tall at y 0,
    // bottom 20 and height 80 give y 500.
    return {parent.x + left, parent.y + parent.h - (bottom + height), width, height};
}

RectF RectTransform::ScreenRect(SizeI screen) const {
    RectF whole{0, 0, static_cast<float>(screen.w), static_cast<float>(screen.h)};
    // A canvas covers the screen whatever its own anchors say, as the UI system lays it out.
    if (object().GetComponent<Canvas>()) return whole;
    RectF parent = object().parent() ? UiRectOf(*object().parent(), screen) : whole;
    return ScreenRect(parent, UiScaleOf(object(), screen), UiNarrowOf(object(), screen));
}

RectF RectTransform::ScreenRect() const { return ScreenRect(Subsystem<Device>().screenSize); }

void RectTransform::Anchor(Vec2 point, Vec2 size, Vec2 offset) {
    anchorMin = anchorMax = pivot = point;
    sizeDelta = size;
    anchoredPosition = offset;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    // Moves the centre by half the difference of the margins. With left 30 and right 10 in a
    // parent 200 wide at scale 1, the width is 160 and the centre 110, so the edges fall at 30 and
    // 190.
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

RectF UiRectOf(const SceneObject& object, SizeI screen) {
    // The canvas test comes first, so a canvas's own RectTransform is ignored. The root test also
    // guards the last line: an object that gets there has a parent.
    if (object.GetComponent<Canvas>() || (!object.parent() && !object.GetComponent<RectTransform>()))
        return {0, 0, static_cast<float>(screen.w), static_cast<float>(screen.h)};
    if (const auto* rect = object.GetComponent<RectTransform>()) return rect->ScreenRect(screen);
    return UiRectOf(*object.parent(), screen);
}

float UiScaleOf(const SceneObject& object, SizeI screen) {
    const auto* canvas = object.GetComponentInParent<Canvas>();
    return canvas ? canvas->ScaleFactor(screen) : 1.0f;
}

bool UiNarrowOf(const SceneObject& object, SizeI screen) {
    const auto* canvas = object.GetComponentInParent<Canvas>();
    return canvas && canvas->IsNarrow(screen);
}

}  // namespace engine
