/*
 * Checks the pixel data at construction, then derives a silhouette and an opacity table from it on
 * first request. No method changes the pixels afterwards, so both are kept without invalidation.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <stdexcept>

namespace engine {
namespace {
std::atomic<uint64_t> nextTextureId{1};
}

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : name_(std::move(name)), width_(width), height_(height), rgba_(std::move(rgba)), id_(nextTextureId++) {
    // Signs are tested first because a negative size would become huge as size_t; widening before
    // multiplying avoids int overflow.
    if (width_ <= 0 || height_ <= 0 || rgba_.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4)
        throw std::invalid_argument("texture " + name_ + ": pixel data does not match its size");
}

const Texture& Texture::silhouette() const {
    if (!silhouette_) {
        std::vector<uint8_t> white = rgba_;
        for (size_t i = 0; i < white.size(); i += 4) white[i] = white[i + 1] = white[i + 2] = 255;
        silhouette_ = std::make_unique<Texture>(name_ + "#silhouette", width_, height_, std::move(white));
    }
    return *silhouette_;
}

bool Texture::IsOpaque(RectI region) const {
    const size_t stride = static_cast<size_t>(width_) + 1;
    if (seeThroughAbove_.empty()) {
        // The extra zero row and column let regions at the top or left edge be counted without a
        // special case.
        seeThroughAbove_.assign(stride * (static_cast<size_t>(height_) + 1), 0);
        for (size_t y = 0; y < static_cast<size_t>(height_); ++y) {
            uint32_t inRow = 0;
            for (size_t x = 0; x < static_cast<size_t>(width_); ++x) {
                inRow += rgba_[(y * static_cast<size_t>(width_) + x) * 4 + 3] != 255 ? 1u : 0u;
                seeThroughAbove_[(y + 1) * stride + x + 1] = seeThroughAbove_[y * stride + x + 1] + inRow;
            }
        }
    }
    // Parts past the edge are no pixels of the texture: not opaque.
    if (region.w <= 0 || region.h <= 0 || region.x < 0 || region.y < 0 || region.x + region.w > width_ ||
        region.y + region.h > height_)
        return false;
    auto at = [&](int x, int y) { return seeThroughAbove_[static_cast<size_t>(y) * stride + static_cast<size_t>(x)]; };
    const int right = region.x + region.w;
    const int bottom = region.y + region.h;
    // The areas above and to the left overlap, so their shared part is added back. If only pixel
    // (1, 0) of a 2 by 2 texture is see-through, the 1 by 1 region there gives 1 - 0 - 0 + 0: not
    // opaque.
    return at(right, bottom) - at(region.x, bottom) - at(right, region.y) + at(region.x, region.y) == 0;
}

}  // namespace engine
