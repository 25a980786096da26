/*
 * Checks how text becomes placed pictures: decoding UTF-8, breaking and aligning lines, and
 * drawing the result. The layout test uses BoxFont, whose fixed sizes let each position be worked
 * out by hand, and Placed turns a layout into one string to compare. The last test goes through
 * UiText instead and records what it draws in CopyLog, where the addresses of the textures show
 * whether a glyph's picture was used again.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawTarget.h"
#include "engine/ui/SdlFont.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiText.h"
#include "engine/ui/Utf8.h"

using engine::Glyph;
using engine::GlyphFont;
using engine::LayOutText;
using engine::SizeI;
using engine::TextLayout;
using engine::TextLineAlign;

namespace {

// A letter as itself, a code point past ASCII as U and its number.
std::string Name(char32_t point) {
    return point < 128 ? std::string(1, static_cast<char>(point)) : "U" + std::to_string(static_cast<uint32_t>(point));
}

// Every letter 10 pixels on, an 8 by 10 box 2 below the line's top; a space 5 on and blank.
// Lines 15 apart, as tall as they are apart.
class BoxFont final : public GlyphFont {
public:
    int lineHeight() const override { return 15; }
    int lineSkip() const override { return 15; }
    // A glyph is made when first asked for and then kept. The reference returned stays good while
    // others are added, because std::map does not move its entries.
    const Glyph& GlyphOf(char32_t point) override {
        if (auto found = glyphs_.find(point); found != glyphs_.end()) return found->second;
        Glyph glyph{nullptr, 0, 0, 0, 0, 5};
        if (point != ' ')
            glyph = {std::make_shared<const engine::Texture>(Name(point), 8, 10, std::vector<uint8_t>(8 * 10 * 4, 255)),
                     0, 2, 8, 10, 10};
        return glyphs_.emplace(point, glyph).first->second;
    }

private:
    std::map<char32_t, Glyph> glyphs_;
};

// "letter@x,y" for each placed glyph.
std::string Placed(const TextLayout& layout) {
    std::string placed;
    // Reads the picture of every placed glyph, so a layout may list only glyphs that have one; a
    // space shows just as a wider step to the next letter.
    for (const engine::PlacedGlyph& glyph : layout.glyphs)
        placed += (placed.empty() ? "" : " ") + glyph.picture->name() + "@" + std::to_string(glyph.x) + "," +
                  std::to_string(glyph.y);
    return placed;
}

struct LayoutCase {
    const char* what;
    const char* utf8;
    // 0 means no wrapping.
    int wrapWidth;
    TextLineAlign align;
    // Text that broke at the wrap is as wide as the wrap even when its lines are shorter; a
    // left-aligned line that did not break is only as wide as itself.
    SizeI size;
    const char* placed;
};

TEST(TextLayout, WrapsAtSpacesBreaksAtNewlinesAndAlignsEachLine) {
    // In "ab cd" wrapped at 30 the pen stands at 25 after the space and c would take it to 35, so
    // the line ends there, 25 wide. Centring takes half the block less half the line, each rounded
    // down: 15 - 12 puts a at 3, where half of the 5 left over would give 2. Aligned right, the
    // line moves by the full 5.
    const LayoutCase cases[] = {
        {"one line, as wide as the pen went", "ab cd", 0, TextLineAlign::Left, {45, 15}, "a@0,2 b@10,2 c@25,2 d@35,2"},
        {"breaks after the space that keeps the line inside", "ab cd", 30, TextLineAlign::Left, {30, 30},
         "a@0,2 b@10,2 c@0,17 d@10,17"},
        {"a centred line keeps the space it broke after", "ab cd", 30, TextLineAlign::Center, {30, 30},
         "a@3,2 b@13,2 c@5,17 d@15,17"},
        {"right", "ab cd", 30, TextLineAlign::Right, {30, 30}, "a@5,2 b@15,2 c@10,17 d@20,17"},
        {"a line that fits exactly stays whole", "ab cd", 45, TextLineAlign::Left, {45, 15}, "a@0,2 b@10,2 c@25,2 d@35,2"},
        {"a word wider than the wrap breaks inside", "abcd", 25, TextLineAlign::Left, {25, 30},
         "a@0,2 b@10,2 c@0,17 d@10,17"},
        {"a short left line is only as wide as itself", "ab", 30, TextLineAlign::Left, {20, 15}, "a@0,2 b@10,2"},
        {"a short centred line spans the wrap", "ab", 30, TextLineAlign::Center, {30, 15}, "a@5,2 b@15,2"},
        {"newlines break, and the widest line sets the width", "a\nbcd", 0, TextLineAlign::Right, {30, 30},
         "a@20,2 b@0,17 c@10,17 d@20,17"},
        {"an empty line between keeps its height", "a\n\nb", 0, TextLineAlign::Left, {10, 45}, "a@0,2 b@0,32"},
        {"each width is halved on its own", "a \nbc", 0, TextLineAlign::Center, {20, 30}, "a@3,2 b@0,17 c@10,17"},
        {"Cyrillic letters are one glyph each", "Жук", 0, TextLineAlign::Left, {30, 15},
         "U1046@0,2 U1091@10,2 U1082@20,2"},
        {"empty text shows nothing", "", 0, TextLineAlign::Left, {0, 0}, ""},
        {"nothing but newlines shows nothing", "\n\n\n", 0, TextLineAlign::Center, {0, 0}, ""},
    };
    for (const LayoutCase& test : cases) {
        SCOPED_TRACE(test.what);
        BoxFont font;
        const TextLayout layout = LayOutText(test.utf8, font, test.wrapWidth, test.align);
        EXPECT_EQ(test.size, layout.size);
        EXPECT_EQ(test.placed, Placed(layout));
    }
}

TEST(Utf8, DecodesEachCodePointAndReplacesMalformedBytes) {
    // Two strings are split before their letter because a and b are hex digits and would be read
    // into the escape. 0xC0 cannot start a valid sequence, so the overlong slash gives a
    // replacement for each of its two bytes, while a sequence cut short, a surrogate or one past
    // the last plane gives a single one for all its bytes.
    const std::pair<const char*, std::u32string> cases[] = {
        {"aЖ€😀", U"aЖ€😀"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},      // an overlong slash
        {"\xE2\x82", U"\uFFFD"},            // cut short at the end
        {"\xE2\x82" "a", U"\uFFFDa"},       // cut short before a letter
        {"\xED\xA0\x80", U"\uFFFD"},        // a surrogate half
        {"\xF4\x90\x80\x80", U"\uFFFD"},    // past the last plane
        {"\x80" "b", U"\uFFFDb"},           // a continuation byte alone
    };
    for (const auto& [utf8, points] : cases) EXPECT_EQ(points, engine::DecodeUtf8(utf8)) << utf8;
}

// Keeps every copy a text asks for.
class CopyLog final : public engine::DrawTarget {
public:
    struct Copy {
        // Kept as an address, so two entries are equal only if the very same texture was drawn.
        // The texture has to live as long as the log is read.
        const engine::Texture* texture;
        engine::RectF dest;
        engine::Color tint;
    };
    std::vector<Copy> copies;

    SizeI size() const override { return {640, 480}; }
    void Clear(engine::Color) override {}
    void DrawTexture(const engine::Texture& texture, engine::RectI, engine::RectF dest, float, engine::Vec2, bool, bool,
                     engine::Color tint) override {
        copies.push_back({&texture, dest, tint});
    }
    void DrawTiled(const engine::Texture&, engine::RectI, engine::RectF, engine::Vec2, engine::Vec2, engine::Color) override {}
    void FillRect(engine::RectF, engine::Color) override {}
};

// A counter that changes draws one tinted copy per glyph, and the digits it showed before are
// the same pictures: nothing is rasterised or uploaded again for them.
TEST(UiTextGlyphs, AChangedTextReusesTheGlyphsItHasSeen) {
    engine::UiText counter;
    counter.color = {1.0f, 0.8f, 0.2f, 1.0f};
    const engine::RectF rect{100, 50, 200, 40};
    CopyLog before;
    counter.SetText("120");
    counter.Draw(before, rect, 1.0f);
    CopyLog after;
    counter.SetText("2 01");
    counter.Draw(after, rect, 1.0f);

    // The first text logs 1, 2, 0 and the second 2, 0, 1, so each picture has to turn up again at
    // another index.
    ASSERT_EQ(3u, before.copies.size());
    ASSERT_EQ(3u, after.copies.size());  // the space draws nothing
    EXPECT_EQ(before.copies[1].texture, after.copies[0].texture);  // 2
    EXPECT_EQ(before.copies[2].texture, after.copies[1].texture);  // 0
    EXPECT_EQ(before.copies[0].texture, after.copies[2].texture);  // 1
    for (const CopyLog::Copy& copy : after.copies) {
        EXPECT_EQ(counter.color, copy.tint);
        // Drawn at the picture's own width, not stretched.
        EXPECT_EQ(static_cast<float>(copy.texture->width()), copy.dest.w);
    }
    // Placed as its layout says, from the rect's corner.
    const engine::TextLayout* laid = counter.LaidOut(24, 200);
    ASSERT_NE(nullptr, laid);
    EXPECT_EQ(rect.x + static_cast<float>(laid->glyphs[2].x), after.copies[2].dest.x);
    EXPECT_EQ(rect.y + static_cast<float>(laid->glyphs[2].y), after.copies[2].dest.y);
}

}  // namespace
