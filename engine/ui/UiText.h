#pragma once

#include <memory>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class DrawTarget;

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

template <>
struct EnumNames<TextAlignment> {
    static constexpr std::pair<TextAlignment, const char*> kValues[] = {
        {TextAlignment::UpperLeft, "UpperLeft"},     {TextAlignment::UpperCenter, "UpperCenter"},
        {TextAlignment::UpperRight, "UpperRight"},   {TextAlignment::MiddleLeft, "MiddleLeft"},
        {TextAlignment::MiddleCenter, "MiddleCenter"}, {TextAlignment::MiddleRight, "MiddleRight"},
        {TextAlignment::LowerLeft, "LowerLeft"},     {TextAlignment::LowerCenter, "LowerCenter"},
        {TextAlignment::LowerRight, "LowerRight"}};
};

// A label in the UI font. Text may run outside its rectangle; it is never clipped.
class UiText : public Behaviour {
public:
    static constexpr const char* kTypeName = "UiText";
    static void Describe(TypeBuilder<UiText>& type);

    std::string text;  // UTF-8
    int fontSize = 24;  // pixels at the canvas's reference height
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::UpperLeft;
    // Breaks lines at the rectangle's width.
    bool wrap = true;
    bool raycastTarget = false;

    void SetText(std::string value) { text = std::move(value); }

    // At the canvas's scale inside rect.
    void Draw(DrawTarget& target, RectF rect, float scale);
    // The glyphs placed for that pixel size and wrap width (0 = no wrapping), laid out again only
    // when the text, size, width or line alignment changed. Null for text with nothing to show.
    const TextLayout* LaidOut(int pixelSize, int wrapWidth);

private:
    TextLayout layout_;
    bool laidOut_ = false;
    std::string laidText_;
    int laidSize_ = 0;
    int laidWrap_ = 0;
    TextLineAlign laidAlign_ = TextLineAlign::Left;
};

}  // namespace engine
