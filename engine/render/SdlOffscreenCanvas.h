#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/SdlDrawTarget.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// An image in memory drawn by SDL's software renderer: screenshots, tests and benchmarks.
// Needs no window and no SDL video start-up.
class OffscreenCanvas {
public:
    // Throws std::runtime_error when SDL cannot make the surface or renderer.
    explicit OffscreenCanvas(SizeI size);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    SdlDrawTarget& target() { return *target_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SizeI size() const { return size_; }

    // After everything drawn so far. Throws std::out_of_range outside the canvas.
    Color PixelAt(int x, int y) const;
    // Throws std::runtime_error as SaveRendererPng does.
    void SavePng(const std::string& path) const;

private:
    SizeI size_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDrawTarget> target_;
};

}  // namespace engine
