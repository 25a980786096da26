#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace engine {
namespace {

using Glyphs = std::vector<const Glyph*>;

// The box a run of glyphs covers on one line, the pen starting at 0.
struct Extent {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int pen = 0;

    void Add(const Glyph& glyph) {
        left = std::min(left, pen + glyph.left);
        right = std::max(right, pen + glyph.left + glyph.width);
        top = std::min(top, glyph.top);
        bottom = std::max(bottom, glyph.top + glyph.height);
        pen += glyph.advance;
    }
    // A run of spaces is as wide as the pen went.
    int width() const { return std::max(right, pen) - left; }
};

Extent Measure(const Glyphs& glyphs, size_t begin, size_t end) {
    Extent extent;
    for (size_t i = begin; i < end; ++i) extent.Add(*glyphs[i]);
    return extent;
}

// How many glyphs from `begin` fit in `width`, at least one.
size_t FittingCount(const Glyphs& glyphs, size_t begin, int width) {
    Extent extent;
    size_t count = 0;
    for (size_t i = begin; i < glyphs.size(); ++i, ++count) {
        extent.Add(*glyphs[i]);
        if (extent.width() > width) break;
    }
    return std::max<size_t>(count, 1);
}

bool BreaksAfter(char32_t point, bool wrapping) {
    if (point == '\n') return true;
    return wrapping && (point == ' ' || point == '\t' || point == '\r');
}

struct Line {
    size_t begin;
    size_t end;  // past the last glyph, a '\n' that ends the line left out
};

// A line keeps the space it broke after, so its width counts that space.
std::vector<Line> BreakLines(const std::u32string& points, const Glyphs& glyphs, int wrapWidth) {
    const bool wrapping = wrapWidth > 0;
    std::vector<Line> lines;
    size_t begin = 0;
    do {
        const size_t fitting = wrapping ? FittingCount(glyphs, begin, wrapWidth) : points.size();
        size_t at = begin;
        size_t afterBreak = 0;
        bool newline = false;
        while (at < points.size()) {
            const char32_t point = points[at++];
            if (BreaksAfter(point, wrapping)) {
                afterBreak = at;
                if (point == '\n') {
                    newline = true;
                    break;
                }
            }
            if (at - begin == fitting) break;
        }
        if (afterBreak != 0 && at < points.size()) at = afterBreak;
        lines.push_back({begin, newline ? at - 1 : at});
        begin = at;
    } while (begin < points.size());
    return lines;
}

}  // namespace

TextLayout LayOutText(std::string_view utf8, GlyphFont& font, int wrapWidth, TextLineAlign align) {
    const std::u32string points = DecodeUtf8(utf8);
    Glyphs glyphs;
    glyphs.reserve(points.size());
    for (char32_t point : points) glyphs.push_back(&font.GlyphOf(point));
    const Extent whole = Measure(glyphs, 0, glyphs.size());
    if (whole.width() == 0) return {};

    const std::vector<Line> lines = BreakLines(points, glyphs, wrapWidth);
    const int breaks = static_cast<int>(lines.size()) - 1;
    TextLayout layout;
    if (wrapWidth > 0) {
        layout.size.w = breaks == 0 && align == TextLineAlign::Left ? std::min(wrapWidth, whole.width()) : wrapWidth;
    } else if (breaks == 0) {
        layout.size.w = whole.width();
    } else {
        for (const Line& line : lines) layout.size.w = std::max(layout.size.w, Measure(glyphs, line.begin, line.end).width());
        // Lines that are all empty show nothing.
        if (layout.size.w == 0) return {};
    }
    const int rowHeight = std::max(font.lineSkip(), std::max(font.lineHeight(), whole.bottom) - whole.top);
    layout.size.h = rowHeight + font.lineSkip() * breaks;

    layout.glyphs.reserve(glyphs.size());
    for (size_t row = 0; row < lines.size(); ++row) {
        const Line& line = lines[row];
        const Extent extent = Measure(glyphs, line.begin, line.end);
        int x = -extent.left;
        if (align == TextLineAlign::Right) x += std::max(0, layout.size.w - extent.width());
        // Each width halved on its own, as centred lines always sat.
        if (align == TextLineAlign::Center) x += std::max(0, layout.size.w / 2 - extent.width() / 2);
        const int y = -extent.top + font.lineSkip() * static_cast<int>(row);
        for (size_t i = line.begin; i < line.end; ++i) {
            const Glyph& glyph = *glyphs[i];
            if (glyph.picture) layout.glyphs.push_back({glyph.picture.get(), x + glyph.left, y + glyph.top});
            x += glyph.advance;
        }
    }
    return layout;
}

}  // namespace engine
