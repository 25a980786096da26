/*
 * Opens a font through SDL_ttf and turns its code points into white textures with the metrics that
 * text layout needs. UiFont goes through one process-wide cache, which starts SDL_ttf on the first
 * request and keeps a font per path and pixel size. Each font in turn keeps its glyphs, measured
 * and cut out of a rendered surface when first asked for. The references handed out point into
 * what these maps own, and entries go only when the cache is destroyed.
 */
#include "engine/ui/SdlFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/system/Paths.h"

namespace engine {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The pixels of `box` (clipped to the surface) as a texture.
std::shared_ptr<const Texture> Cut(SDL_Surface* rendered, RectI box, char32_t point) {
    // RGBA32 means the bytes R, G, B, A in that order on either endianness; the four bytes per
    // pixel below rest on it.
    Surface rgba(SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) throw std::runtime_error(std::string("cannot convert a rendered glyph: ") + SDL_GetError());
    const int x0 = std::clamp(box.x, 0, rgba->w);
    const int y0 = std::clamp(box.y, 0, rgba->h);
    // Both edges are clamped before subtracting, so a box hanging over the edge shrinks: x -2 and
    // w 10 on a surface 20 wide give x0 0 and width 8.
    const int width = std::clamp(box.x + box.w, 0, rgba->w) - x0;
    const int height = std::clamp(box.y + box.h, 0, rgba->h) - y0;
    if (width <= 0 || height <= 0) return nullptr;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(height));
    SDL_LockSurface(rgba.get());
    const auto* source = static_cast<const uint8_t*>(rgba->pixels);
    // Row by row, because the surface's pitch can exceed the width being cut, while the texture's
    // rows are packed.
    for (int row = 0; row < height; ++row)
        std::memcpy(pixels.data() + rowBytes * static_cast<size_t>(row),
                    source + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y0 + row) + static_cast<size_t>(x0) * 4,
                    rowBytes);
    SDL_UnlockSurface(rgba.get());
    return std::make_shared<const Texture>("glyph:" + std::to_string(static_cast<uint32_t>(point)), width, height,
                                           std::move(pixels));
}

class SdlGlyphFont final : public GlyphFont {
public:
    SdlGlyphFont(const std::string& path, int pixelSize) : font_(TTF_OpenFont(path.c_str(), pixelSize)) {
        if (!font_) throw std::runtime_error("cannot open the UI font " + path + ": " + TTF_GetError());
    }
    SdlGlyphFont(const SdlGlyphFont&) = delete;
    SdlGlyphFont& operator=(const SdlGlyphFont&) = delete;
    ~SdlGlyphFont() override { TTF_CloseFont(font_); }

    int lineHeight() const override { return TTF_FontHeight(font_); }
    int lineSkip() const override { return TTF_FontLineSkip(font_); }

    // LayOutText holds the addresses of earlier glyphs while it asks for more, which works because
    // an unordered_map keeps its elements in place as it grows. A glyph that failed is stored too,
    // so it is not tried again.
    const Glyph& GlyphOf(char32_t point) override {
        if (auto found = glyphs_.find(point); found != glyphs_.end()) return found->second;
        return glyphs_.emplace(point, Rasterise(point)).first->second;
    }

private:
    Glyph Rasterise(char32_t point) {
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        // A code point the font cannot measure shows nothing rather than stopping the game.
        if (TTF_GlyphMetrics32(font_, point, &minX, &maxX, &minY, &maxY, &advance) != 0) return {};
        const int ascent = TTF_FontAscent(font_);
        // SDL_ttf measures up from the baseline, a Glyph down from the line's top: ascent 15, maxY
        // 11 and minY -3 give top 4 and height 14.
        Glyph glyph{nullptr, minX, ascent - maxY, maxX - minX, maxY - minY, advance};
        if (glyph.width <= 0 || glyph.height <= 0) return glyph;
        Surface rendered(TTF_RenderGlyph32_Blended(font_, point, SDL_Color{255, 255, 255, 255}));
        // Without a picture the glyph keeps its box and advance, so the text around it stays put.
        if (!rendered) return glyph;
        // The glyph is drawn on a line of its own, moved right and down when it would start
        // left of the pen or above the line.
        const RectI box{std::max(0, -glyph.left) + glyph.left, std::max(0, -glyph.top) + glyph.top, glyph.width,
                        glyph.height};
        // A left of -2 puts the box at 2 - 2 = 0, a left of 3 at 0 + 3 = 3; top works the same
        // way.
        glyph.picture = Cut(rendered.get(), box, point);
        return glyph;
    }

    TTF_Font* font_;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

class FontCache {
public:
    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache() {
        // The fonts must close before TTF_Quit; as a member, the map would otherwise be destroyed
        // after it.
        fonts_.clear();
        if (started_) TTF_Quit();
    }

    // Keyed by path too, so a changed content directory is honoured.
    GlyphFont& Get(const std::string& path, int pixelSize) {
        if (!started_) {
            if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start the font renderer: ") + TTF_GetError());
            started_ = true;
        }
        auto key = std::make_pair(path, pixelSize);
        if (auto found = fonts_.find(key); found != fonts_.end()) return *found->second;
        // A font that cannot be opened throws before anything is stored, so a later call tries
        // again.
        auto font = std::make_unique<SdlGlyphFont>(path, pixelSize);
        return *fonts_.emplace(std::move(key), std::move(font)).first->second;
    }

private:
    bool started_ = false;
    std::map<std::pair<std::string, int>, std::unique_ptr<SdlGlyphFont>> fonts_;
};

FontCache& Fonts() {
    static FontCache cache;
    return cache;
}

}  // namespace

std::string UiFontPath() { return ContentDirectory() + "/fonts/DejaVuSans.ttf"; }

GlyphFont& UiFont(int pixelSize) { return Fonts().Get(UiFontPath(), std::max(1, pixelSize)); }

}  // namespace engine
