#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

// Pixels in memory (RGBA, 8 bits a channel, rows from the top). Front ends upload it on first
// draw and keep their copy by id(). Every texture carries its white silhouette: same alpha,
// white colour, the look of the flat-colour shader.
class Texture {
public:
    // rgba holds width * height * 4 bytes.
    Texture(std::string name, int width, int height, std::vector<uint8_t> rgba);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& rgba() const { return rgba_; }
    uint64_t id() const { return id_; }
    const Texture& silhouette() const;
    // Whether every pixel of the region is fully opaque, so drawing it needs no blending.
    bool IsOpaque(RectI region) const;

private:
    std::string name_;
    int width_;
    int height_;
    std::vector<uint8_t> rgba_;
    uint64_t id_;
    mutable std::unique_ptr<Texture> silhouette_;
    // Pixels short of opaque above and left of each corner, (width + 1) by (height + 1): any
    // region's count in four reads. Made when first asked.
    mutable std::vector<uint32_t> seeThroughAbove_;
};

}  // namespace engine
