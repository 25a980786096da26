#include "engine/render/SdlDrawTarget.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/render/PngFile.h"
#include "engine/system/Log.h"

namespace engine {
namespace {

Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

float Snap(float value) { return std::round(value); }

// Whole-pixel edges, so the software renderer's truncation cannot open seams.
SDL_FRect Snapped(RectF rect) {
    float left = Snap(rect.x);
    float top = Snap(rect.y);
    return {left, top, Snap(rect.x + rect.w) - left, Snap(rect.y + rect.h) - top};
}

float Fraction(float value) { return value - std::floor(value); }

}  // namespace

SdlDrawTarget::SdlDrawTarget(SDL_Renderer* renderer, int keepFrames)
    : renderer_(renderer), keepFrames_(std::max(keepFrames, 1)) {
    if (!renderer_) throw std::invalid_argument("SdlDrawTarget needs a renderer");
}

SdlDrawTarget::~SdlDrawTarget() {
    for (auto& [id, cached] : cache_)
        if (cached.texture) SDL_DestroyTexture(cached.texture);
}

SizeI SdlDrawTarget::size() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

void SdlDrawTarget::Clear(Color color) {
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_RenderClear(renderer_);
}

SdlDrawTarget::Cached* SdlDrawTarget::Prepare(const Texture& texture, Color tint) {
    Recent& recent = recent_[texture.id() % recent_.size()];
    Cached* cached = recent.cached;
    if (recent.id != texture.id()) {
        auto [at, added] = cache_.try_emplace(texture.id());
        cached = &at->second;
        if (added) {
            SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                  texture.width(), texture.height());
            if (made && SDL_UpdateTexture(made, nullptr, texture.rgba().data(), texture.width() * 4) == 0) {
                SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(made, SDL_ScaleModeNearest);
                cached->texture = made;
            } else {
                // Kept as an empty entry so a bad texture logs once, not every frame.
                Log::Write("cannot upload texture " + texture.name() + ": " + SDL_GetError());
                if (made) SDL_DestroyTexture(made);
            }
        }
        recent = {texture.id(), cached};
    }
    cached->lastDrawn = frame_;
    if (!cached->texture) return nullptr;
    // Compared unrounded: most draws keep the last tint, and rounding four channels a draw adds up.
    if (tint != cached->modulation) {
        SDL_SetTextureColorMod(cached->texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
        SDL_SetTextureAlphaMod(cached->texture, Channel(tint.a));
        cached->modulation = tint;
    }
    return cached;
}

void SdlDrawTarget::DrawTexture(const Texture& texture, RectI source, RectF dest, float angleDegrees, Vec2 pivot,
                                bool flipX, bool flipY, Color tint) {
    Cached* cached = Prepare(texture, tint);
    if (!cached) return;
    const SDL_Rect from{source.x, source.y, source.w, source.h};
    const SDL_FRect to = Snapped(dest);
    if (angleDegrees == 0.0f && !flipX && !flipY) {
        SDL_RenderCopyF(renderer_, cached->texture, &from, &to);
        return;
    }
    // The pivot is on the unsnapped rectangle.
    const SDL_FPoint center{pivot.x + dest.x - to.x, pivot.y + dest.y - to.y};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, cached->texture, &from, &to, angleDegrees, &center,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlDrawTarget::DrawTiled(const Texture& texture, RectI source, RectF dest, Vec2 tileSize, Vec2 offset,
                              Color tint) {
    // Below a pixel a tile is invisible detail and the copies would run into the millions.
    tileSize = {std::max(tileSize.x, 1.0f), std::max(tileSize.y, 1.0f)};
    const SizeI screen = size();
    const float left = std::max(dest.x, 0.0f);
    const float top = std::max(dest.y, 0.0f);
    const float right = std::min(dest.x + dest.w, static_cast<float>(screen.w));
    const float bottom = std::min(dest.y + dest.h, static_cast<float>(screen.h));
    if (left >= right || top >= bottom) return;
    Cached* cached = Prepare(texture, tint);
    if (!cached) return;

    SDL_Rect previousClip;
    SDL_RenderGetClipRect(renderer_, &previousClip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    const SDL_FRect area = Snapped({left, top, right - left, bottom - top});
    const SDL_Rect clip{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.w),
                        static_cast<int>(area.h)};
    SDL_RenderSetClipRect(renderer_, &clip);

    // The grid's first corner at or before the visible area's top-left.
    const float originX = dest.x - Fraction(offset.x) * tileSize.x;
    const float originY = dest.y - Fraction(offset.y) * tileSize.y;
    const float firstX = originX + std::floor((left - originX) / tileSize.x) * tileSize.x;
    const float firstY = originY + std::floor((top - originY) / tileSize.y) * tileSize.y;
    const SDL_Rect from{source.x, source.y, source.w, source.h};
    for (float y = firstY; y < bottom; y += tileSize.y)
        for (float x = firstX; x < right; x += tileSize.x) {
            const SDL_FRect to = Snapped({x, y, tileSize.x, tileSize.y});
            SDL_RenderCopyF(renderer_, cached->texture, &from, &to);
        }

    SDL_RenderSetClipRect(renderer_, clipped ? &previousClip : nullptr);
}

void SdlDrawTarget::FillRect(RectF rect, Color color) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    const SDL_FRect to = Snapped(rect);
    SDL_RenderFillRectF(renderer_, &to);
}

void SdlDrawTarget::EndFrame() {
    ++frame_;
    for (auto at = cache_.begin(); at != cache_.end();) {
        if (frame_ - at->second.lastDrawn > static_cast<uint64_t>(keepFrames_)) {
            if (at->second.texture) SDL_DestroyTexture(at->second.texture);
            Unremember(at->first);
            at = cache_.erase(at);
        } else {
            ++at;
        }
    }
}

void SdlDrawTarget::ForgetTexture(uint64_t id) {
    auto found = cache_.find(id);
    if (found == cache_.end()) return;
    if (found->second.texture) SDL_DestroyTexture(found->second.texture);
    Unremember(id);
    cache_.erase(found);
}

void SdlDrawTarget::Unremember(uint64_t id) {
    Recent& recent = recent_[id % recent_.size()];
    if (recent.id == id) recent = {};
}

void SaveRendererPng(SDL_Renderer* renderer, const std::string& path) {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0)
        throw std::runtime_error("cannot read the screen for " + path + ": " + SDL_GetError());
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0)
        throw std::runtime_error("cannot read the screen for " + path + ": " + SDL_GetError());
    WritePng(path, {w, h}, pixels.data(), w * 4);
}

}  // namespace engine
