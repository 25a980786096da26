#include "engine/render/Texture.h"

#include <atomic>
#include <stdexcept>

namespace engine {
namespace {
std::atomic<uint64_t> nextTextureId{1};
}

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : name_(std::move(name)), width_(width), height_(height), rgba_(std::move(rgba)), id_(nextTextureId++) {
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

}  // namespace engine
