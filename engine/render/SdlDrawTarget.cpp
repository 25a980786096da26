#include "engine/render/SdlDrawTarget.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "engine/render/NearestSpans.h"
#include "engine/render/PixelSnap.h"
#include "engine/render/PngFile.h"

namespace engine {
namespace {

Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

// Whole-pixel edges, so the software renderer's truncation cannot open seams.
SDL_FRect Snapped(RectF rect) {
    float left = SnapToPixel(rect.x);
    float top = SnapToPixel(rect.y);
    return {left, top, SnapToPixel(rect.x + rect.w) - left, SnapToPixel(rect.y + rect.h) - top};
}

void SetModulation(SDL_Texture* texture, Color tint) {
    SDL_SetTextureColorMod(texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
    SDL_SetTextureAlphaMod(texture, Channel(tint.a));
}

// Off copies the pixels as they are.
void SetBlending(SDL_Texture* texture, bool blend) {
    SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

// Colours compared by their bits: one wide comparison, not four float ones. Against white it
// is the same test; for the last modulation set, the only disagreements (a signed zero, NaN)
// round to the same channels.
bool SameColor(const Color& a, const Color& b) { return std::memcmp(&a, &b, sizeof(Color)) == 0; }

float Fraction(float value) { return value - std::floor(value); }

// Where `source` of a texture is on its page.
SDL_Rect OnPage(const SdlTextureAtlas::Placement& placement, RectI source) {
    return {source.x + placement.x, source.y + placement.y, source.w, source.h};
}

SDL_Renderer* Required(SDL_Renderer* renderer) {
    if (!renderer) throw std::invalid_argument("SdlDrawTarget needs a renderer");
    return renderer;
}

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

SdlDrawTarget::SdlDrawTarget(SDL_Renderer* renderer, int keepFrames, int atlasPageSize)
    : renderer_(Required(renderer)),
      keepFrames_(std::max(keepFrames, 1)),
      software_(IsSoftware(renderer_)),
      atlas_(renderer_, atlasPageSize) {}

SdlDrawTarget::~SdlDrawTarget() {
    if (scratch_) SDL_DestroyTexture(scratch_);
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

bool SdlDrawTarget::NeedsBlending(const Texture& texture, RectI source, Color tint) const {
    // Elsewhere blending is all but free, and switching it would split the renderer's batches.
    return !software_ || !SameColor(tint, Color::White()) || !texture.IsOpaque(source);
}

SdlDrawTarget::Cached* SdlDrawTarget::Prepare(const Texture& texture, Color tint, bool blend) {
    Recent& recent = recent_[texture.id() % recent_.size()];
    Cached* cached = recent.cached;
    if (recent.id != texture.id()) {
        auto [at, added] = cache_.try_emplace(texture.id());
        cached = &at->second;
        // A failed upload stays an entry without a page, so a bad texture logs once, not every frame.
        if (added) cached->placement = atlas_.Add(texture).value_or(SdlTextureAtlas::Placement{});
        recent = {texture.id(), cached};
    }
    cached->lastDrawn = frame_;
    SdlTextureAtlas::Page* page = cached->placement.page;
    if (!page) return nullptr;
    // Compared unrounded: most draws keep the last tint, and rounding four channels a draw adds up.
    if (!SameColor(tint, page->modulation)) {
        SetModulation(page->texture, tint);
        page->modulation = tint;
    }
    if (blend != page->blending) {
        SetBlending(page->texture, blend);
        page->blending = blend;
    }
    return cached;
}

void SdlDrawTarget::DrawTexture(const Texture& texture, RectI source, RectF dest, float angleDegrees, Vec2 pivot,
                                bool flipX, bool flipY, Color tint) {
    const bool turned = angleDegrees != 0.0f || flipX || flipY;
    Cached* cached = Prepare(texture, tint, turned || NeedsBlending(texture, source, tint));
    if (!cached) return;
    const SdlTextureAtlas::Page& page = *cached->placement.page;
    const SDL_Rect from = OnPage(cached->placement, source);
    const SDL_FRect to = Snapped(dest);
    if (!turned) {
        Copy(page, from, to);
        return;
    }
    // The pivot is on the unsnapped rectangle.
    const SDL_FPoint center{pivot.x + dest.x - to.x, pivot.y + dest.y - to.y};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, page.texture, &from, &to, angleDegrees, &center,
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
    Cached* cached = Prepare(texture, tint, NeedsBlending(texture, source, tint));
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
    const SdlTextureAtlas::Page& page = *cached->placement.page;
    const SDL_Rect from = OnPage(cached->placement, source);
    for (float y = firstY; y < bottom; y += tileSize.y)
        for (float x = firstX; x < right; x += tileSize.x) {
            const SDL_FRect to = Snapped({x, y, tileSize.x, tileSize.y});
            Copy(page, from, to);
        }

    SDL_RenderSetClipRect(renderer_, clipped ? &previousClip : nullptr);
}

void SdlDrawTarget::Copy(const SdlTextureAtlas::Page& page, const SDL_Rect& from, const SDL_FRect& to) {
    // Snapped, so these are the whole pixels the software renderer takes.
    const SDL_Rect dest{static_cast<int>(to.x), static_cast<int>(to.y), static_cast<int>(to.w), static_cast<int>(to.h)};
    if (software_ && (dest.w != from.w || dest.h != from.h)) {
        const SizeI screen = size();
        if (dest.x < 0 || dest.y < 0 || dest.x + dest.w > screen.w || dest.y + dest.h > screen.h)
            return StretchVisible(page, from, dest, screen);
    }
    SDL_RenderCopyF(renderer_, page.texture, &from, &to);
}

void SdlDrawTarget::StretchVisible(const SdlTextureAtlas::Page& page, const SDL_Rect& from, const SDL_Rect& dest,
                                   SizeI screen) {
    // The software renderer would stretch the whole copy, however far it reaches past the screen
    // (a sea or a sky many screens wide), into an image of its own, then blend that image on.
    // The same two steps over what shows only: the visible pieces stretched into the scratch
    // image, then its part blended on, 1:1.
    SDL_Rect visible{0, 0, screen.w, screen.h};
    if (SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer_, &clip);
        SDL_IntersectRect(&clip, &visible, &visible);
    }
    columns_.clear();
    rows_.clear();
    AppendVisiblePieces({from.x, from.w, dest.x, dest.w}, visible.x, visible.x + visible.w, columns_);
    AppendVisiblePieces({from.y, from.h, dest.y, dest.h}, visible.y, visible.y + visible.h, rows_);
    if (columns_.empty() || rows_.empty()) return;
    SDL_Texture* scratch = Scratch(screen);
    if (!scratch) return;
    const SDL_Rect shown{columns_.front().dest, rows_.front().dest,
                         columns_.back().dest + columns_.back().destLength - columns_.front().dest,
                         rows_.back().dest + rows_.back().destLength - rows_.front().dest};

    // Stretched as a plain copy: the page's tint and blending apply once, as the scratch goes on.
    SetModulation(page.texture, Color::White());
    SetBlending(page.texture, false);
    SDL_SetRenderTarget(renderer_, scratch);
    for (const ScaledSpan& row : rows_)
        for (const ScaledSpan& column : columns_) {
            const SDL_Rect part{column.source, row.source, column.length, row.length};
            const SDL_Rect partDest{column.dest - shown.x, row.dest - shown.y, column.destLength, row.destLength};
            SDL_RenderCopy(renderer_, page.texture, &part, &partDest);
        }
    SDL_SetRenderTarget(renderer_, nullptr);
    for (SDL_Texture* texture : {page.texture, scratch}) {
        SetModulation(texture, page.modulation);
        SetBlending(texture, page.blending);
    }
    const SDL_Rect stretched{0, 0, shown.w, shown.h};
    SDL_RenderCopy(renderer_, scratch, &stretched, &shown);
}

SDL_Texture* SdlDrawTarget::Scratch(SizeI screen) {
    if (scratch_ && scratchSize_.w >= screen.w && scratchSize_.h >= screen.h) return scratch_;
    if (scratch_) SDL_DestroyTexture(scratch_);
    // The pages' format: the renderer's own stretching keeps the source's.
    scratch_ = SDL_CreateTexture(renderer_, SdlTextureAtlas::PixelFormat(), SDL_TEXTUREACCESS_TARGET, screen.w,
                                 screen.h);
    scratchSize_ = scratch_ ? screen : SizeI{};
    return scratch_;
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
        auto next = std::next(at);
        if (frame_ - at->second.lastDrawn > static_cast<uint64_t>(keepFrames_)) Drop(at);
        at = next;
    }
}

void SdlDrawTarget::ForgetTexture(uint64_t id) {
    auto found = cache_.find(id);
    if (found != cache_.end()) Drop(found);
}

void SdlDrawTarget::Drop(std::unordered_map<uint64_t, Cached>::iterator entry) {
    if (entry->second.placement.page) atlas_.Release(entry->second.placement.page);
    Recent& recent = recent_[entry->first % recent_.size()];
    if (recent.id == entry->first) recent = {};
    cache_.erase(entry);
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
