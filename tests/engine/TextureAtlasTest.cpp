/*
 * Checks how textures are packed onto shared pages and still drawn with just their own pixels.
 * ShelfPacker is tested alone, on positions worked out by hand; the fixture then draws through
 * SdlDrawTarget onto an offscreen canvas, reads pixels back and counts pages. Order matters within
 * these tests, since both packer and target remember what they were given before. One more test
 * covers which regions of a texture count as opaque.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/SdlDrawTarget.h"
#include "engine/render/SdlOffscreenCanvas.h"
#include "engine/render/ShelfPacker.h"
#include "engine/render/Texture.h"

using engine::Color;
using engine::RectF;
using engine::RectI;
using engine::ShelfPacker;
using engine::SizeI;
using engine::Texture;

namespace {

// Each pixel one colour, 0xRRGGBBAA.
Texture Filled(int w, int h, uint32_t rgba) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < w * h; ++i)
        for (int shift : {24, 16, 8, 0}) pixels.push_back(static_cast<uint8_t>(rgba >> shift));
    return Texture("filled", w, h, std::move(pixels));
}

// Being clear of each other along one axis is enough, but there the full gap must lie between
// them.
bool Apart(RectI a, RectI b, int gap) {
    return a.x + a.w + gap <= b.x || b.x + b.w + gap <= a.x || a.y + a.h + gap <= b.y || b.y + b.h + gap <= a.y;
}

TEST(ShelfPacker, FillsTheAreaWithGapsBetweenAndRefusesOnceFull) {
    ShelfPacker packer({16, 16}, 1);
    std::vector<RectI> placed;
    while (auto rect = packer.Place({3, 3})) placed.push_back(*rect);
    ASSERT_EQ(16u, placed.size());  // four rows of four: 4 * 3 + 3 gaps = 15 of 16
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_TRUE(placed[i].x >= 0 && placed[i].y >= 0 && placed[i].x + 3 <= 16 && placed[i].y + 3 <= 16);
        for (size_t j = i + 1; j < placed.size(); ++j) EXPECT_TRUE(Apart(placed[i], placed[j], 1));
    }
    // One pixel too wide, then of no width: both get no place at all.
    EXPECT_FALSE(ShelfPacker({16, 16}, 1).Place({17, 1}));
    EXPECT_FALSE(ShelfPacker({16, 16}, 1).Place({0, 4}));
}

TEST(ShelfPacker, ShortRectanglesOpenShelvesOfTheirOwnWhileThereIsRoom) {
    // Each result rests on the ones before. The 4 by 2 would use only 2 of the tall shelf's 8 rows
    // and opens its own, while 5 of 8 is accepted. After the 16 by 6 the shelves take 8 + 2 + 6 =
    // 16 rows, so the 4 by 1 has to share: it goes beside the 4 by 2, though the tall shelf has
    // room too.
    ShelfPacker packer({16, 16}, 0);
    EXPECT_EQ((RectI{0, 0, 4, 8}), packer.Place({4, 8}));
    EXPECT_EQ((RectI{0, 8, 4, 2}), packer.Place({4, 2}));   // not beside the tall one
    EXPECT_EQ((RectI{4, 0, 4, 5}), packer.Place({4, 5}));   // fits the tall shelf well enough
    EXPECT_EQ((RectI{0, 10, 16, 6}), packer.Place({16, 6}));
    EXPECT_EQ((RectI{4, 8, 4, 1}), packer.Place({4, 1}));   // no room below: any shelf with room
}

TEST(TextureOpacity, ARegionIsOpaqueOnlyWhenEveryPixelIsAndItLiesInside) {
    // Opaque but for a clear pixel at (1, 0) and a half-clear one at (2, 1).
    std::vector<uint8_t> pixels(3 * 2 * 4, 255);
    // The alpha is the fourth byte of pixel y * 3 + x.
    pixels[(0 * 3 + 1) * 4 + 3] = 0;
    pixels[(1 * 3 + 2) * 4 + 3] = 128;
    const Texture texture("mixed", 3, 2, std::move(pixels));
    struct Case {
        RectI region;
        bool opaque;
    };
    // Region {0, 1, 2, 2} meets only opaque pixels but reaches a row past the bottom, and {-1, 0,
    // 1, 1} lies left of the texture; neither counts as opaque, nor does one of zero width.
    for (const Case& c : {Case{{0, 0, 1, 2}, true}, Case{{0, 1, 2, 1}, true}, Case{{0, 0, 2, 1}, false},
                          Case{{2, 0, 1, 1}, true}, Case{{1, 1, 2, 1}, false}, Case{{0, 0, 3, 2}, false},
                          Case{{0, 1, 2, 2}, false}, Case{{-1, 0, 1, 1}, false}, Case{{0, 0, 0, 1}, false}})
        EXPECT_EQ(c.opaque, texture.IsOpaque(c.region))
            << c.region.x << "," << c.region.y << " " << c.region.w << "x" << c.region.h;
}

class TextureAtlas : public ::testing::Test {
protected:
    // Pages of 8 pixels, so a few textures fill one.
    TextureAtlas() : canvas({32, 32}), target(canvas.renderer(), 120, 8) {}

    void Draw(const Texture& texture, float x, float y, Color tint = Color::White()) {
        target.DrawTexture(texture, {0, 0, texture.width(), texture.height()},
                           RectF{x, y, static_cast<float>(texture.width()), static_cast<float>(texture.height())},
                           0.0f, {0, 0}, false, false, tint);
    }
    // 0xRRGGBBAA.
    uint32_t At(int x, int y) {
        const Color c = canvas.PixelAt(x, y);
        uint32_t rgba = 0;
        // Rounding brings each channel back to its byte, and every turn moves the earlier ones up
        // by eight bits, leaving red on top.
        for (float channel : {c.r, c.g, c.b, c.a}) rgba = rgba << 8 | static_cast<uint32_t>(std::lround(channel * 255.0f));
        return rgba;
    }

    // Stays above target, which is built from this canvas's renderer: members are built in this
    // order and destroyed in reverse.
    engine::OffscreenCanvas canvas;
    engine::SdlDrawTarget target;
};

TEST_F(TextureAtlas, SmallTexturesShareAPageAndEachDrawsItsOwnPixels) {
    const Texture red = Filled(2, 2, 0xFF0000FF);
    const Texture green = Filled(3, 2, 0x00FF00FF);
    const Texture clear = Filled(2, 2, 0x0000FF80);
    target.Clear(Color::Black());
    Draw(red, 0, 0);
    Draw(green, 4, 0);
    Draw(clear, 8, 0);
    // Red is on the page already, so this adds none. The tint scales its red to 255 * 0x80 / 255 =
    // 0x80.
    Draw(red, 12, 0, Color::FromHex(0x808080FF));
    EXPECT_EQ(1u, target.atlasPageCount());
    EXPECT_EQ(0xFF0000FFu, At(1, 1));
    EXPECT_EQ(0x00FF00FFu, At(6, 1));
    EXPECT_EQ(0x000000FFu, At(7, 1));  // nothing of a neighbour on the page
    EXPECT_NEAR(0x80, At(9, 1) >> 8 & 0xFF, 1);  // blended: half blue over black
    EXPECT_EQ(0x800000FFu, At(13, 1));
}

TEST_F(TextureAtlas, ALargeTextureGetsAPageOfItsOwnAndPagesGoWithTheirLastTexture) {
    const Texture small = Filled(2, 2, 0xFF0000FF);
    const Texture large = Filled(10, 9, 0x00FF00FF);
    target.Clear(Color::Black());
    Draw(small, 0, 0);
    Draw(large, 4, 4);
    EXPECT_EQ(2u, target.atlasPageCount());
    // The far corner of the 10 by 9 picture drawn at (4, 4), so it shows that the whole picture
    // arrived.
    EXPECT_EQ(0x00FF00FFu, At(13, 12));
    // Only the target lets go of the texture; the Texture itself lives on, which is why small can
    // be drawn again below.
    target.ForgetTexture(large.id());
    EXPECT_EQ(1u, target.atlasPageCount());
    target.ForgetTexture(small.id());
    EXPECT_EQ(0u, target.atlasPageCount());
    Draw(small, 20, 20);  // uploaded again on a fresh page
    EXPECT_EQ(0xFF0000FFu, At(21, 21));
}

}  // namespace
