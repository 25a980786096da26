/*
 * Turns rows of palette characters into RGBA bytes, top row first, and wraps them in a texture and
 * a sprite whose region covers the whole image. The first row sets the width; a row that differs
 * from it, or a character the palette lacks, throws before any texture is made.
 */
#include "app/demo/PixelArt.h"

#include <stdexcept>

namespace demo {

std::shared_ptr<const engine::Sprite> PixelSprite(const std::string& name, const std::map<char, uint32_t>& palette,
                                                  const std::vector<std::string>& rows, float pixelsPerUnit) {
    int height = static_cast<int>(rows.size());
    int width = height > 0 ? static_cast<int>(rows[0].size()) : 0;
    std::vector<uint8_t> rgba;
    rgba.reserve(static_cast<size_t>(width * height * 4));
    for (const std::string& row : rows) {
        if (static_cast<int>(row.size()) != width) throw std::invalid_argument(name + ": rows differ in width");
        for (char pixel : row) {
            uint32_t colour = 0;
            if (pixel != '.') {
                auto found = palette.find(pixel);
                if (found == palette.end()) throw std::invalid_argument(name + ": no colour for '" + pixel + "'");
                colour = found->second;
            }
            // Palette colours read 0xRRGGBBAA and the highest byte goes out first: 0xFF8000FF
            // becomes FF, 80, 00, FF. A '.' leaves colour at 0, so its alpha byte is 0 too.
            for (int shift : {24, 16, 8, 0}) rgba.push_back(static_cast<uint8_t>((colour >> shift) & 0xFF));
        }
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->texture = std::make_shared<engine::Texture>(name, width, height, std::move(rgba));
    sprite->region = {0, 0, width, height};
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

}  // namespace demo
