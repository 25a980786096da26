// A hidden window drawn by SDL's accelerated renderer, as the game's window is on a desktop or a
// phone. Without a display, SDL's offscreen video driver serves wherever the system offers GL.
#pragma once

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/math/Rect.h"
#include "engine/render/SdlDrawTarget.h"

class AcceleratedCanvas {
public:
    // Throws std::runtime_error when the system has no accelerated renderer to give.
    explicit AcceleratedCanvas(engine::SizeI size) {
        // The environment's SDL_VIDEODRIVER still wins over this default.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_DEFAULT);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("cannot start SDL's video");
        videoStarted_ = true;
        window_ = SDL_CreateWindow("sprite_draw", 0, 0, size.w, size.h, SDL_WINDOW_HIDDEN);
        if (!window_) Fail("cannot make a hidden window");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) Fail("no accelerated renderer");
        target_ = std::make_unique<engine::SdlDrawTarget>(renderer_);
    }
    ~AcceleratedCanvas() { Close(); }
    AcceleratedCanvas(const AcceleratedCanvas&) = delete;
    AcceleratedCanvas& operator=(const AcceleratedCanvas&) = delete;

    engine::SdlDrawTarget& target() { return *target_; }
    SDL_Renderer* renderer() const { return renderer_; }

    // The renderer's name, for the report.
    std::string name() const {
        SDL_RendererInfo info;
        return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "?";
    }

private:
    [[noreturn]] void Fail(const std::string& what) {
        const std::string reason = what + ": " + SDL_GetError();
        Close();
        throw std::runtime_error(reason);
    }
    void Close() {
        target_.reset();  // its textures belong to the renderer
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        renderer_ = nullptr;
        window_ = nullptr;
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
    }

    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<engine::SdlDrawTarget> target_;
};
