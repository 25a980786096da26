/*
 * Checks that a texture stretched far past the screen by the engine's draw target leaves exactly
 * the pixels SDL leaves for one whole copy. Each case draws the same patterned texture on two
 * canvases, once with plain SDL calls and once through DrawTexture, over the same background and
 * clip, and compares them with no tolerance. A second test checks the cutting alone, holding every
 * piece of a long span against the span it came from.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/NearestSpans.h"
#include "engine/render/SdlOffscreenCanvas.h"
#include "engine/render/Texture.h"

using engine::Color;
using engine::OffscreenCanvas;
using engine::RectF;
using engine::RectI;
using engine::SizeI;
using engine::Texture;

namespace {

constexpr SizeI kScreen{320, 200};

// Every pixel differs from its neighbours, some see-through and some half so, so a source pixel
// picked wrong or blended otherwise shows.
Texture Patterned(int w, int h) {
    // Along a row n grows by 37 and n % 5 moves on by 2, down a column by 1, which mixes the three
    // alphas both ways: (0, 0) has n = 0 and is clear, (1, 0) has 37 % 5 = 2 and is opaque, (0, 1)
    // has 101 % 5 = 1 and is half clear.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int n = x * 37 + y * 101;
            const uint8_t alpha = n % 5 == 0 ? 0 : n % 5 == 1 ? 128 : 255;
            for (int channel : {n * 7, n * 13, n * 29}) rgba.push_back(static_cast<uint8_t>(channel));
            rgba.push_back(alpha);
        }
    return Texture("patterned", w, h, std::move(rgba));
}

std::vector<uint32_t> Pixels(const OffscreenCanvas& canvas) {
    std::vector<uint32_t> pixels(static_cast<size_t>(kScreen.w) * kScreen.h);
    SDL_RenderReadPixels(canvas.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kScreen.w * 4);
    return pixels;
}

// Empty when the pictures match.
std::string FirstDifference(const std::vector<uint32_t>& expected, const std::vector<uint32_t>& actual) {
    // The count goes up only at a differing pixel, since && stops before it otherwise, and the
    // text is written once, for the lowest index. With a width of 320, index 645 is reported as
    // (5, 2).
    size_t differing = 0;
    std::string first;
    for (size_t i = 0; i < expected.size(); ++i)
        if (expected[i] != actual[i] && differing++ == 0) {
            char text[80];
            std::snprintf(text, sizeof text, "at (%zu, %zu) %08x, not %08x", i % kScreen.w, i / kScreen.w, actual[i],
                          expected[i]);
            first = text;
        }
    return differing == 0 ? "" : std::to_string(differing) + " pixels differ, first " + first;
}

void Prepare(OffscreenCanvas& canvas, const SDL_Rect* clip) {
    SDL_SetRenderDrawColor(canvas.renderer(), 40, 60, 90, 255);
    SDL_RenderClear(canvas.renderer());
    SDL_RenderSetClipRect(canvas.renderer(), clip);
}

// The same copy made by SDL itself, from a texture of its own.
std::vector<uint32_t> DrawnBySdl(const Texture& texture, RectI source, SDL_Rect dest, Color tint, const SDL_Rect* clip) {
    OffscreenCanvas canvas(kScreen);
    Prepare(canvas, clip);
    // RGBA32 means this byte order in memory on either endianness, which is how Patterned lays its
    // bytes down.
    SDL_Texture* upload = SDL_CreateTexture(canvas.renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                            texture.width(), texture.height());
    SDL_UpdateTexture(upload, nullptr, texture.rgba().data(), texture.width() * 4);
    SDL_SetTextureBlendMode(upload, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(upload, SDL_ScaleModeNearest);
    const auto channel = [](float value) { return static_cast<Uint8>(value * 255.0f + 0.5f); };
    SDL_SetTextureColorMod(upload, channel(tint.r), channel(tint.g), channel(tint.b));
    SDL_SetTextureAlphaMod(upload, channel(tint.a));
    const SDL_Rect from{source.x, source.y, source.w, source.h};
    SDL_RenderCopy(canvas.renderer(), upload, &from, &dest);
    // Reading back makes SDL carry out the copy, so the upload is released only after it.
    std::vector<uint32_t> pixels = Pixels(canvas);
    SDL_DestroyTexture(upload);
    return pixels;
}

std::vector<uint32_t> DrawnByTarget(const Texture& texture, RectI source, SDL_Rect dest, Color tint,
                                    const SDL_Rect* clip) {
    OffscreenCanvas canvas(kScreen);
    Prepare(canvas, clip);
    const RectF to{static_cast<float>(dest.x), static_cast<float>(dest.y), static_cast<float>(dest.w),
                   static_cast<float>(dest.h)};
    canvas.target().DrawTexture(texture, source, to, 0.0f, {0.0f, 0.0f}, false, false, tint);
    // What is drawn next is clipped as before.
    SDL_Rect clipAfter{};
    SDL_RenderGetClipRect(canvas.renderer(), &clipAfter);
    // SDL gives an empty rectangle while clipping is off, so the flag is compared in both cases
    // and the rectangle just when a clip was set.
    EXPECT_EQ(clip != nullptr, SDL_RenderIsClipEnabled(canvas.renderer()) == SDL_TRUE);
    if (clip) {
        EXPECT_TRUE(SDL_RectEquals(clip, &clipAfter));
    }
    return Pixels(canvas);
}

struct StretchCase {
    std::string name;
    SizeI texture;
    RectI source;
    SDL_Rect dest;
    Color tint = Color::White();
    bool clipped = false;
};

TEST(StretchedCopy, ReachingPastTheScreenShowsWhatSdlShowsForTheWholeCopy) {
    const Color dimmed{0.6f, 0.9f, 0.4f, 0.7f};
    // The case past every side takes 25 by 19 pixels at (2, 3) from a 29 by 23 texture. Other
    // pixels surround that source, and one picked from outside it would show.
    const std::vector<StretchCase> cases = {
        {"one pixel over many screens", {1, 1}, {0, 0, 1, 1}, {-1500, -100, 4000, 900}},
        {"a few columns, far past both sides", {8, 64}, {0, 0, 8, 64}, {-697, 37, 1713, 411}},
        {"whole scale past the top and right", {16, 16}, {0, 0, 16, 16}, {300, -50, 64, 64}},
        {"odd scale past the top left", {13, 7}, {0, 0, 13, 7}, {-37, -11, 250, 93}},
        {"odd scale past every side", {29, 23}, {2, 3, 25, 19}, {-413, -289, 1151, 801}},
        {"shrunk past the bottom left", {40, 30}, {0, 0, 40, 30}, {-5, 190, 23, 17}},
        {"tinted past the right", {11, 9}, {0, 0, 11, 9}, {250, 20, 171, 133}, dimmed},
        {"clipped inside the screen", {13, 7}, {0, 0, 13, 7}, {-37, -11, 250, 93}, Color::White(), true},
        {"off the screen", {13, 7}, {0, 0, 13, 7}, {330, 20, 250, 93}},
    };
    // The clipped copy spans x -37 to 213 and y -11 to 82, so this clip cuts it at the left and
    // the top, inside the screen.
    const SDL_Rect clip{17, 9, 203, 151};
    for (const StretchCase& stretch : cases) {
        SCOPED_TRACE(stretch.name);
        const Texture texture = Patterned(stretch.texture.w, stretch.texture.h);
        const SDL_Rect* clipping = stretch.clipped ? &clip : nullptr;
        EXPECT_EQ("", FirstDifference(DrawnBySdl(texture, stretch.source, stretch.dest, stretch.tint, clipping),
                                      DrawnByTarget(texture, stretch.source, stretch.dest, stretch.tint, clipping)));
    }
}

TEST(StretchedCopy, VisiblePiecesCoverTheVisiblePixelsInOrder) {
    using engine::ScaledSpan;
    // The span is 640 * 13 = 8320 long and runs from -2080 to 6240, past both ends of the window
    // from 0 to 960.
    const ScaledSpan span{3, 64, -2080, 5120 / 8 * 13};
    std::vector<ScaledSpan> pieces;
    engine::AppendVisiblePieces(span, 0, 960, pieces);
    ASSERT_FALSE(pieces.empty());
    // Where the piece before ended. The next must begin right there, which rules out gaps,
    // overlaps and a changed order.
    int next = 0;
    for (const ScaledSpan& piece : pieces) {
        EXPECT_EQ(next, piece.dest);
        // One screen pixel is looked up twice, by its offset in the whole span and by its offset
        // in the piece, and both must name the same source pixel.
        for (int i = 0; i < piece.destLength; ++i)
            EXPECT_EQ(span.source + engine::NearestSource(span, piece.dest - span.dest + i),
                      piece.source + engine::NearestSource(piece, i));
        next = piece.dest + piece.destLength;
    }
    EXPECT_EQ(960, next);

    // New pieces are added to the list, so the old ones must go first. The window from 7000 begins
    // past the span's end at 6240.
    pieces.clear();
    engine::AppendVisiblePieces(span, 7000, 8000, pieces);
    EXPECT_TRUE(pieces.empty());
}

}  // namespace
