/*
 * Bakes text pixel art into textures and the sprites that cut them up. BakeArtSheet reads the
 * palettes first, because the frames' characters are checked against the base one, then packs the
 * frames once and paints that same layout for each palette. ReadFrames leaves each region empty,
 * Pack fills it in, and Paint and the sprites depend on it, so they must run in that order. The
 * result lists the frames of the base palette, then those of each variant.
 */
#include "engine/content/ArtSheet.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ArtPalette.h"
#include "engine/content/CharacterGrid.h"
#include "engine/data/FieldTraits.h"
#include "engine/data/KnownMembers.h"

namespace engine {
namespace {

// Transparent pixels between frames, so no sampling at a frame's edge reaches its neighbour.
constexpr int kGap = 1;

struct ArtFrame {
    std::string name;
    CharacterGrid pixels;
    Vec2 pivot;
    RectI region;  // where it is packed
};

std::vector<ArtFrame> ReadFrames(const JsonDocument& doc, const nlohmann::json& frames, Vec2 defaultPivot,
                                 const ArtPalette& palette) {
    std::vector<ArtFrame> read;
    for (const auto& [name, frame] : doc.Object(frames).items()) {
        const nlohmann::json* rows = &frame;
        Vec2 pivot = defaultPivot;
        if (frame.is_object()) {
            RequireKnownMembers(doc, frame, {"rows", "pivot"});
            rows = &doc.Member(frame, "rows");
            if (const auto* own = doc.OptionalMember(frame, "pivot")) pivot = doc.Read<Vec2>(*own);
        } else if (!frame.is_array()) {
            throw doc.ErrorAt(frame, "expected a frame: a list of rows, or {\"rows\": [...], \"pivot\": [x, y]}");
        }
        CharacterGrid pixels(doc, *rows, "frame \"" + name + "\"");
        // The base palette is enough for this check, since a variant may only recolour characters
        // that the base has.
        pixels.RequireKnown([&](char c) { return palette.Has(c); }, "palette");
        read.push_back({name, std::move(pixels), pivot, {}});
    }
    if (read.empty()) throw doc.ErrorAt(frames, "expected at least one frame");
    return read;
}

// Shelves from the top-left, tallest frames first, about as wide as the sheet is tall.
SizeI Pack(std::vector<ArtFrame>& frames) {
    // Each frame counts with its gap, and the root of the total gives a shelf width that makes the
    // sheet roughly square. Two frames of 6 by 3 count 7 * 4 each, 56 in all, so the shelf is 8
    // wide.
    int area = 0;
    int widest = 0;
    for (const ArtFrame& frame : frames) {
        area += (frame.pixels.width() + kGap) * (frame.pixels.height() + kGap);
        widest = std::max(widest, frame.pixels.width());
    }
    const int shelfWidth = std::max(widest, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area)))));
    // Sorting pointers leaves the caller's frames in their order; the stable sort keeps frames of
    // equal height in that order too, so the layout is repeatable.
    std::vector<ArtFrame*> tallestFirst;
    for (ArtFrame& frame : frames) tallestFirst.push_back(&frame);
    std::stable_sort(tallestFirst.begin(), tallestFirst.end(),
                     [](const ArtFrame* a, const ArtFrame* b) { return a->pixels.height() > b->pixels.height(); });
    SizeI size;
    int x = 0;
    int shelfTop = 0;
    int shelfHeight = 0;
    for (ArtFrame* frame : tallestFirst) {
        // With the two 6 by 3 frames, x is 7 after the first and 7 + 6 exceeds 8, so the second
        // starts a shelf at 0 + 3 + 1 = 4. The sheet ends up 6 by 7.
        if (x > 0 && x + frame->pixels.width() > shelfWidth) {
            shelfTop += shelfHeight + kGap;
            x = 0;
            shelfHeight = 0;
        }
        frame->region = {x, shelfTop, frame->pixels.width(), frame->pixels.height()};
        x += frame->pixels.width() + kGap;
        shelfHeight = std::max(shelfHeight, frame->pixels.height());
        // Taken from the frame's right edge, not from x, so no gap trails at the sheet's edge.
        size.w = std::max(size.w, frame->region.x + frame->region.w);
    }
    size.h = shelfTop + shelfHeight;
    return size;
}

std::shared_ptr<const Texture> Paint(const std::string& name, SizeI size, const std::vector<ArtFrame>& frames,
                                     const ArtPalette& palette) {
    // Zero bytes are transparent pixels, so the gaps and unused corners need no painting.
    std::vector<uint8_t> rgba(static_cast<size_t>(size.w) * static_cast<size_t>(size.h) * 4, 0);
    for (const ArtFrame& frame : frames)
        for (int row = 0; row < frame.region.h; ++row)
            for (int column = 0; column < frame.region.w; ++column) {
                // Byte offset at 4 bytes a pixel: x 2, y 1 in a sheet 10 wide is (1 * 10 + 2) * 4
                // = 48.
                size_t at = (static_cast<size_t>(frame.region.y + row) * static_cast<size_t>(size.w) +
                             static_cast<size_t>(frame.region.x + column)) *
                            4;
                ArtPalette::Rgba colour = palette[frame.pixels.At(column, row)];
                std::copy(colour.begin(), colour.end(), rgba.begin() + static_cast<std::ptrdiff_t>(at));
            }
    return std::make_shared<const Texture>(name, size.w, size.h, std::move(rgba));
}

}  // namespace

std::vector<std::shared_ptr<const Sprite>> BakeArtSheet(const JsonDocument& sheet, const std::string& sheetName) {
    const nlohmann::json& root = sheet.root();
    RequireKnownMembers(sheet, root, {"pixelsPerUnit", "pivot", "palette", "variants", "frames"});

    float pixelsPerUnit = Sprite{}.pixelsPerUnit;
    if (const auto* value = sheet.OptionalMember(root, "pixelsPerUnit")) {
        pixelsPerUnit = static_cast<float>(sheet.Number(*value));
        if (!(pixelsPerUnit > 0.0f)) throw sheet.ErrorAt(*value, "expected pixels per unit above 0");
    }
    Vec2 defaultPivot = Sprite{}.pivot;
    if (const auto* value = sheet.OptionalMember(root, "pivot")) defaultPivot = sheet.Read<Vec2>(*value);

    // Every palette the frames are painted with, by the prefix of its sprites' names.
    std::vector<std::pair<std::string, ArtPalette>> palettes;
    palettes.emplace_back(sheetName, ArtPalette::Read(sheet, sheet.Member(root, "palette")));
    if (const auto* variants = sheet.OptionalMember(root, "variants"))
        for (const auto& [variant, swaps] : sheet.Object(*variants).items()) {
            // The variant becomes the part before the slash in its sprites' names. A slash inside
            // it would split those names in the wrong place, and the sheet's own name would repeat
            // the names of the base sprites.
            if (variant.empty() || variant.find('/') != std::string::npos || variant == sheetName)
                throw sheet.ErrorAt(swaps, "a variant needs a name of its own without '/'; found \"" + variant + "\"");
            // Each variant starts from the base palette, not from the variant before it.
            palettes.emplace_back(variant, palettes.front().second.Swapped(sheet, swaps));
        }

    std::vector<ArtFrame> frames =
        ReadFrames(sheet, sheet.Member(root, "frames"), defaultPivot, palettes.front().second);
    const SizeI size = Pack(frames);

    std::vector<std::shared_ptr<const Sprite>> sprites;
    for (const auto& [prefix, palette] : palettes) {
        std::shared_ptr<const Texture> texture = Paint(prefix, size, frames, palette);
        for (const ArtFrame& frame : frames) {
            auto sprite = std::make_shared<Sprite>();
            sprite->name = prefix + "/" + frame.name;
            sprite->texture = texture;
            sprite->region = frame.region;
            sprite->pivot = frame.pivot;
            sprite->pixelsPerUnit = pixelsPerUnit;
            sprites.push_back(std::move(sprite));
        }
    }
    return sprites;
}

}  // namespace engine
