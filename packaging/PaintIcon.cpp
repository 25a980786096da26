// Paints the game's icon from its text art at one size, for the desktop's icon theme:
//   paint_icon ART.json SIZE OUT.png
// ART.json holds a palette and square rows of characters, as an art sheet's frame is drawn;
// SIZE is a whole multiple of the art's width, since pixel art scales by whole pixels only.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/ArtPalette.h"
#include "engine/content/CharacterGrid.h"
#include "engine/data/JsonDocument.h"
#include "engine/render/PngFile.h"

namespace {

void PaintIcon(const std::filesystem::path& art, const std::string& sizeText, const std::string& out) {
    engine::JsonDocument doc = engine::JsonDocument::Load(art, art.filename().string());
    const nlohmann::json& root = doc.Object(doc.root());
    engine::ArtPalette palette = engine::ArtPalette::Read(doc, doc.Member(root, "palette"));
    engine::CharacterGrid pixels(doc, doc.Member(root, "rows"), "the icon");
    pixels.RequireKnown([&](char c) { return palette.Has(c); }, "palette");
    if (pixels.width() != pixels.height()) throw doc.ErrorAt(doc.Member(root, "rows"), "an icon is square");
    const int size = std::stoi(sizeText);
    const int scale = size / pixels.width();
    if (scale < 1 || scale * pixels.width() != size)
        throw std::invalid_argument("the size " + sizeText + " is no whole multiple of the art's " +
                                    std::to_string(pixels.width()) + " pixels");
    std::vector<uint8_t> rgba;
    rgba.reserve(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            for (uint8_t channel : palette[pixels.At(x / scale, y / scale)]) rgba.push_back(channel);
    engine::WritePng(out, {size, size}, rgba.data(), size * 4);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: paint_icon ART.json SIZE OUT.png\n");
        return 2;
    }
    try {
        PaintIcon(argv[1], argv[2], argv[3]);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "paint_icon: %s\n", error.what());
        return 1;
    }
}
