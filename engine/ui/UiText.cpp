/*
 * Draws a label glyph by glyph, each from its own texture. Draw turns the font size and rectangle
 * into a pixel size and wrap width, gets the placed glyphs from LaidOut and shifts the whole block
 * to its alignment. The layout is kept in the object between calls, so drawing can modify the
 * label.
 */
#include "engine/ui/UiText.h"

#include <algorithm>
#include <cmath>

#include "engine/data/FieldTraits.h"
#include "engine/render/DrawTarget.h"
#include "engine/ui/SdlFont.h"

namespace engine {
namespace {

// Relies on the enum being declared row by row, three to a row: MiddleRight is 5, giving column 2
// and row 1.
int Column(TextAlignment alignment) { return static_cast<int>(alignment) % 3; }
int Row(TextAlignment alignment) { return static_cast<int>(alignment) / 3; }

}  // namespace

void UiText::Describe(TypeBuilder<UiText>& type) {
    type.Field("text", &UiText::text)
        .Field("fontSize", &UiText::fontSize)
        .Field("color", &UiText::color)
        .Field("alignment", &UiText::alignment)
        .Field("wrap", &UiText::wrap)
        .Field("raycastTarget", &UiText::raycastTarget);
}

const TextLayout* UiText::LaidOut(int pixelSize, int wrapWidth) {
    auto align = static_cast<TextLineAlign>(Column(alignment));
    // Comparing the text itself catches direct writes to the public field. Colour and row are not
    // compared, since they matter only when drawing.
    if (!laidOut_ || laidText_ != text || laidSize_ != pixelSize || laidWrap_ != wrapWidth || laidAlign_ != align) {
        layout_ = LayOutText(text, UiFont(pixelSize), wrapWidth, align);
        laidOut_ = true;
        laidText_ = text;
        laidSize_ = pixelSize;
        laidWrap_ = wrapWidth;
        laidAlign_ = align;
    }
    return layout_.size.w > 0 ? &layout_ : nullptr;
}

void UiText::Draw(DrawTarget& target, RectF rect, float scale) {
    if (color.a <= 0.0f) return;
    int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
    int wrapWidth = wrap ? std::max(1, static_cast<int>(rect.w)) : 0;
    const TextLayout* laid = LaidOut(pixelSize, wrapWidth);
    if (!laid) return;

    // Column or row 0, 1 or 2 times half the spare space gives start, middle or end: text 40 wide
    // in a rectangle of 100, column 1, starts at 30. Wider text makes the spare negative and
    // spills out; at 140 it starts at -20.
    auto width = static_cast<float>(laid->size.w);
    auto height = static_cast<float>(laid->size.h);
    // Whole pixels keep the glyphs sharp.
    const float x = std::round(rect.x + (rect.w - width) * 0.5f * static_cast<float>(Column(alignment)));
    const float y = std::round(rect.y + (rect.h - height) * 0.5f * static_cast<float>(Row(alignment)));
    for (const PlacedGlyph& glyph : laid->glyphs) {
        const Texture& picture = *glyph.picture;
        const RectF dest{x + static_cast<float>(glyph.x), y + static_cast<float>(glyph.y),
                         static_cast<float>(picture.width()), static_cast<float>(picture.height())};
        target.DrawTexture(picture, {0, 0, picture.width(), picture.height()}, dest, 0.0f, {0, 0}, false, false, color);
    }
}

}  // namespace engine
