/*
 * Packs many textures into shared page textures, so draws from one page need no texture switch.
 * Adding looks for room on the existing pages, opens a new one when there is none, then uploads
 * the pixels into the place found. Each page counts its placements, and releasing the last
 * destroys it. A release alone gives no space back to the packer: a page's area is reclaimed only
 * with the whole page.
 */
#include "engine/render/SdlTextureAtlas.h"

#include <SDL.h>

#include <algorithm>

#include "engine/system/Log.h"

namespace engine {
namespace {

// Clear pixels between neighbours, so a filtering renderer never samples the next texture.
constexpr int kGap = 1;

}  // namespace

SdlTextureAtlas::SdlTextureAtlas(SDL_Renderer* renderer, int pageSize) : renderer_(renderer), pageSize_{pageSize, pageSize} {
    SDL_RendererInfo info;
    // A limit of 0 is no limit.
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        if (info.max_texture_width > 0) pageSize_.w = std::min(pageSize_.w, info.max_texture_width);
        if (info.max_texture_height > 0) pageSize_.h = std::min(pageSize_.h, info.max_texture_height);
    }
}

SdlTextureAtlas::~SdlTextureAtlas() {
    for (auto& page : pages_) SDL_DestroyTexture(page->texture);
}

SdlTextureAtlas::Page* SdlTextureAtlas::Open(SizeI size) {
    SDL_Texture* made = SDL_CreateTexture(renderer_, PixelFormat(), SDL_TEXTUREACCESS_STATIC, size.w, size.h);
    if (!made) return nullptr;
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeNearest);
    // Held by pointer, so the Page addresses in placements stay valid as the vector grows or
    // erases others.
    pages_.push_back(std::make_unique<Page>(Page{made, ShelfPacker(size, kGap)}));
    return pages_.back().get();
}

std::optional<SdlTextureAtlas::Placement> SdlTextureAtlas::Add(const Texture& texture) {
    const SizeI size{texture.width(), texture.height()};
    Page* page = nullptr;
    std::optional<RectI> place;
    // The newest page first: the older ones are mostly full.
    for (auto at = pages_.rbegin(); at != pages_.rend() && !place; ++at)
        if ((place = (*at)->packer.Place(size))) page = at->get();
    if (!place) {
        // A texture too big in either direction gets a page of its own size: with 1024 x 1024
        // pages, one of 2000 x 100 opens a 2000 x 100 page.
        const bool fits = size.w <= pageSize_.w && size.h <= pageSize_.h;
        page = Open(fits ? pageSize_ : size);
        if (page) place = page->packer.Place(size);
    }
    if (!place) {
        Log::Write("cannot upload texture " + texture.name() + ": " + SDL_GetError());
        return std::nullopt;
    }
    const SDL_Rect area{place->x, place->y, size.w, size.h};
    if (SDL_UpdateTexture(page->texture, &area, texture.rgba().data(), size.w * 4) != 0) {
        Log::Write("cannot upload texture " + texture.name() + ": " + SDL_GetError());
        // Counted first so that the decrement in Release balances: a page opened just for this
        // texture falls back to zero and is destroyed, while one holding others stays.
        ++page->placed;  // the space is spent either way
        Release(page);
        return std::nullopt;
    }
    ++page->placed;
    return Placement{page, place->x, place->y};
}

uint32_t SdlTextureAtlas::PixelFormat() { return SDL_PIXELFORMAT_RGBA32; }

void SdlTextureAtlas::Release(Page* page) {
    if (--page->placed > 0) return;
    auto found = std::find_if(pages_.begin(), pages_.end(), [&](const auto& owned) { return owned.get() == page; });
    // Erasing frees the Page, so its texture is destroyed first; the caller's pointer is dead
    // afterwards.
    SDL_DestroyTexture(page->texture);
    pages_.erase(found);
}

}  // namespace engine
