#include "engine/ui/UiText.h"

#include <algorithm>
#include <cmath>

#include "engine/data/FieldTraits.h"
#include "engine/render/DrawTarget.h"

namespace engine {
namespace {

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

const Texture* UiText::Rendered(int pixelSize, int wrapWidth) {
    auto align = static_cast<TextLineAlign>(Column(alignment));
    if (!rendered_ || renderedText_ != text || renderedSize_ != pixelSize || renderedWrap_ != wrapWidth ||
        renderedAlign_ != align) {
        texture_ = RenderUiText(text, pixelSize, wrapWidth, align);
        rendered_ = true;
        renderedText_ = text;
        renderedSize_ = pixelSize;
        renderedWrap_ = wrapWidth;
        renderedAlign_ = align;
    }
    return texture_.get();
}

void UiText::Draw(DrawTarget& target, RectF rect, float scale) {
    if (color.a <= 0.0f) return;
    int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
    int wrapWidth = wrap ? std::max(1, static_cast<int>(rect.w)) : 0;
    const Texture* glyphs = Rendered(pixelSize, wrapWidth);
    if (!glyphs) return;

    auto width = static_cast<float>(glyphs->width());
    auto height = static_cast<float>(glyphs->height());
    float x = rect.x + (rect.w - width) * 0.5f * static_cast<float>(Column(alignment));
    float y = rect.y + (rect.h - height) * 0.5f * static_cast<float>(Row(alignment));
    // Whole pixels keep the glyphs sharp.
    RectF dest{std::round(x), std::round(y), width, height};
    target.DrawTexture(*glyphs, {0, 0, glyphs->width(), glyphs->height()}, dest, 0.0f, {0, 0}, false, false, color);
}

}  // namespace engine
