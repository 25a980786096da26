#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

// How the lines of a wrapped text line up with each other.
enum class TextLineAlign { Left, Center, Right };

// One letter of a font at one pixel size: its picture and where it sits from the pen.
struct Glyph {
    std::shared_ptr<const Texture> picture;  // null when it shows nothing, as a space
    int left = 0;   // from the pen to the picture's left edge
    int top = 0;    // from the line's top to the picture's top edge
    int width = 0;  // the picture's box, which counts in a line's size even when empty
    int height = 0;
    int advance = 0;
};

// A font at one pixel size, whose glyphs are made once and kept.
class GlyphFont {
public:
    virtual ~GlyphFont() = default;
    // The smallest height of a line's box.
    virtual int lineHeight() const = 0;
    // From one line's top to the next.
    virtual int lineSkip() const = 0;
    virtual const Glyph& GlyphOf(char32_t point) = 0;
};

struct PlacedGlyph {
    const Texture* picture;
    int x;  // the picture's top-left from the text's top-left
    int y;
};

struct TextLayout {
    SizeI size;  // 0 by 0 for text with nothing to show
    std::vector<PlacedGlyph> glyphs;
};

// Lines break at '\n' and, with a wrapWidth above 0, after the last space that lets a line stay
// under wrapWidth (inside a word when none does). A wrapped text of more than one line, or not
// aligned left, is wrapWidth wide, so its lines line up across that width.
TextLayout LayOutText(std::string_view utf8, GlyphFont& font, int wrapWidth, TextLineAlign align);

}  // namespace engine
