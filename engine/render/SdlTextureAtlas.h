#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/ShelfPacker.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Uploads textures into a few large SDL textures (pages), so that draws of different sprites
// one after another keep to one texture and the renderer can batch them. A texture too big for
// a page gets a page of its own. A page goes once every texture on it has been released.
class SdlTextureAtlas {
public:
    struct Page {
        SDL_Texture* texture = nullptr;
        ShelfPacker packer;
        int placed = 0;                     // textures on it not yet released
        Color modulation = Color::White();  // the colour and alpha mod last set
        bool blending = true;               // the blend mode last set
    };
    struct Placement {
        Page* page = nullptr;
        int x = 0;  // the texture's top-left on its page
        int y = 0;
    };

    // Pages are at most `pageSize` square, and within what the renderer can hold.
    SdlTextureAtlas(SDL_Renderer* renderer, int pageSize);
    ~SdlTextureAtlas();
    SdlTextureAtlas(const SdlTextureAtlas&) = delete;
    SdlTextureAtlas& operator=(const SdlTextureAtlas&) = delete;

    // Nothing when SDL refuses the upload (logged).
    std::optional<Placement> Add(const Texture& texture);
    void Release(Page* page);
    size_t pageCount() const { return pages_.size(); }
    // The SDL pixel format of every page.
    static uint32_t PixelFormat();

private:
    Page* Open(SizeI size);

    SDL_Renderer* renderer_;
    SizeI pageSize_;
    std::vector<std::unique_ptr<Page>> pages_;
};

}  // namespace engine
