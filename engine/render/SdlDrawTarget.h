#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawTarget.h"
#include "engine/render/NearestSpans.h"
#include "engine/render/SdlTextureAtlas.h"

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Draws through an SDL renderer it does not own; destroy this before the renderer.
// Textures are uploaded on first draw, into the pages of an atlas, and kept by Texture::id().
// Ids are never reused, so a texture made anew (a line of text) gets a fresh entry; entries
// not drawn for `keepFrames` frames are dropped at EndFrame, so the cache holds roughly what
// is on screen.
//
// Destination rectangles are snapped to whole pixels: pixel art stays crisp and neighbouring
// tiles meet without seams on every renderer.
//
// On the software renderer, where blending costs by the pixel, an opaque region drawn
// untinted and unturned is copied without blending, and a stretched copy reaching past the
// screen is cut to what shows: the same picture, sooner.
class SdlDrawTarget final : public DrawTarget {
public:
    explicit SdlDrawTarget(SDL_Renderer* renderer, int keepFrames = 120, int atlasPageSize = 1024);
    ~SdlDrawTarget() override;
    SdlDrawTarget(const SdlDrawTarget&) = delete;
    SdlDrawTarget& operator=(const SdlDrawTarget&) = delete;

    SizeI size() const override;
    void Clear(Color color) override;
    void DrawTexture(const Texture& texture, RectI source, RectF dest, float angleDegrees, Vec2 pivot, bool flipX,
                     bool flipY, Color tint) override;
    // The tile pattern repeats every tileSize pixels; the point at (x, y) pixels from dest's
    // top-left shows the pattern at (x / tileSize.x + offset.x, y / tileSize.y + offset.y),
    // one whole source region per unit, rows downward. So a positive offset moves the
    // pattern left (or up) on screen.
    void DrawTiled(const Texture& texture, RectI source, RectF dest, Vec2 tileSize, Vec2 offset,
                   Color tint) override;
    void FillRect(RectF rect, Color color) override;

    // Once per presented frame: drops textures not drawn lately.
    void EndFrame();
    // Frees the upload of a texture that is gone or has changed its pixels.
    void ForgetTexture(uint64_t id);
    size_t cachedTextureCount() const { return cache_.size(); }
    size_t atlasPageCount() const { return atlas_.pageCount(); }

    SDL_Renderer* renderer() const { return renderer_; }

private:
    struct Cached {
        SdlTextureAtlas::Placement placement;  // no page: the upload failed
        uint64_t lastDrawn = 0;
    };

    struct Recent {
        uint64_t id = 0;
        Cached* cached = nullptr;
    };

    // `blend` false copies the pixels as they are.
    Cached* Prepare(const Texture& texture, Color tint, bool blend);
    bool NeedsBlending(const Texture& texture, RectI source, Color tint) const;
    // An unturned copy of `from` on the page to the snapped `to`.
    void Copy(const SdlTextureAtlas::Page& page, const SDL_Rect& from, const SDL_FRect& to);
    // A stretched copy reaching past the screen, drawn as the whole would show.
    void StretchVisible(const SdlTextureAtlas::Page& page, const SDL_Rect& from, const SDL_Rect& dest, SizeI screen);
    // A drawable image at least the screen's size; none when SDL cannot make one.
    SDL_Texture* Scratch(SizeI screen);
    void Drop(std::unordered_map<uint64_t, Cached>::iterator entry);

    SDL_Renderer* renderer_;
    int keepFrames_;
    bool software_;
    SdlTextureAtlas atlas_;
    uint64_t frame_ = 0;
    std::unordered_map<uint64_t, Cached> cache_;
    // Draws keep switching among a few textures (a sheet per kind of thing): the ones drawn
    // lately are found without a lookup. Slots are picked by id; an empty slot has id 0.
    std::array<Recent, 8> recent_{};
    // The visible pieces of a copy cut to the screen, kept so a frame allocates nothing.
    std::vector<ScaledSpan> columns_;
    std::vector<ScaledSpan> rows_;
    SDL_Texture* scratch_ = nullptr;
    SizeI scratchSize_;
};

// Writes what the renderer has drawn so far as a PNG. Throws std::runtime_error with SDL's
// message when the pixels cannot be read, or as WritePng does when the file cannot be written.
void SaveRendererPng(SDL_Renderer* renderer, const std::string& path);

}  // namespace engine
