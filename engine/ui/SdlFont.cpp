#include "engine/ui/SdlFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/system/Log.h"
#include "engine/system/Paths.h"

namespace engine {
namespace {

class FontCache {
public:
    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache() {
        for (auto& entry : fonts_) TTF_CloseFont(entry.second);
        if (started_) TTF_Quit();
    }

    // Keyed by path too, so a changed content directory is honoured.
    TTF_Font* Get(const std::string& path, int pixelSize) {
        if (!started_) {
            if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start the font renderer: ") + TTF_GetError());
            started_ = true;
        }
        auto key = std::make_pair(path, pixelSize);
        if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
        TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
        if (!font) throw std::runtime_error("cannot open the UI font " + path + ": " + TTF_GetError());
        fonts_.emplace(std::move(key), font);
        return font;
    }

private:
    bool started_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

FontCache& Fonts() {
    static FontCache cache;
    return cache;
}

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

int WrappedAlign(TextLineAlign align) {
    switch (align) {
        case TextLineAlign::Center: return TTF_WRAPPED_ALIGN_CENTER;
        case TextLineAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
        case TextLineAlign::Left: break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

std::string UiFontPath() { return ContentDirectory() + "/fonts/DejaVuSans.ttf"; }

std::shared_ptr<const Texture> RenderUiText(const std::string& utf8, int pixelSize, int wrapWidth, TextLineAlign align) {
    if (utf8.empty()) return nullptr;
    TTF_Font* font = Fonts().Get(UiFontPath(), std::max(1, pixelSize));
    TTF_SetFontWrappedAlign(font, WrappedAlign(align));
    Surface rendered(TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(std::max(0, wrapWidth))));
    // Text of nothing but line breaks has no size; a label shows nothing rather than stopping the game.
    if (!rendered) {
        Log::Write(std::string("UiText: cannot render \"") + utf8 + "\": " + TTF_GetError());
        return nullptr;
    }
    Surface rgba(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) throw std::runtime_error(std::string("cannot convert rendered text: ") + SDL_GetError());

    const int width = rgba->w;
    const int height = rgba->h;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(height));
    SDL_LockSurface(rgba.get());
    const auto* source = static_cast<const uint8_t*>(rgba->pixels);
    for (int row = 0; row < height; ++row)
        std::memcpy(pixels.data() + rowBytes * static_cast<size_t>(row),
                    source + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(row), rowBytes);
    SDL_UnlockSurface(rgba.get());
    return std::make_shared<const Texture>("text:" + utf8.substr(0, 32), width, height, std::move(pixels));
}

}  // namespace engine
