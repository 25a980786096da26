/*
 * Pairs a 32-bit pixel surface with a software renderer that draws straight into it, and wraps
 * that renderer in a draw target. What is drawn through the target lands in the surface, where
 * single pixels are read back, while PNG saves read through the renderer. Each piece depends on
 * the one before, so they are built surface, renderer, target and torn down in reverse.
 */
#include "engine/render/SdlOffscreenCanvas.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace engine {

OffscreenCanvas::OffscreenCanvas(SizeI size) : size_(size) {
    if (size.w <= 0 || size.h <= 0) throw std::invalid_argument("a canvas needs a positive size");
    // ARGB8888 is the format SDL's software blitters are quickest into.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) throw std::runtime_error(std::string("cannot make a canvas surface: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        // Copied before the surface is freed, since later SDL calls may replace the message. A
        // throwing constructor never runs its destructor, so the surface is freed here.
        std::string error = SDL_GetError();
        SDL_FreeSurface(surface_);
        throw std::runtime_error("cannot make a software renderer: " + error);
    }
    target_ = std::make_unique<SdlDrawTarget>(renderer_);
}

OffscreenCanvas::~OffscreenCanvas() {
    target_.reset();  // its textures belong to the renderer
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

Color OffscreenCanvas::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= size_.w || y >= size_.h)
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is off the canvas");
    // The renderer may hold draws in a queue; without the flush the surface could lack the latest
    // ones.
    SDL_RenderFlush(renderer_);
    SDL_LockSurface(surface_);
    // Rows lie pitch bytes apart, which can exceed width * 4, so the row is found in bytes before
    // x indexes whole pixels.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
    Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
    SDL_UnlockSurface(surface_);
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 0;
    SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

void OffscreenCanvas::SavePng(const std::string& path) const { SaveRendererPng(renderer_, path); }

}  // namespace engine
