#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/FrontEnd.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlDrawTarget;

// A resizable window (F11: fullscreen) with vsync, sound through the mixer, and keyboard,
// mouse, touch and gamepad input.
class SdlWindowFrontEnd final : public FrontEnd {
public:
    SdlWindowFrontEnd(SizeI size, const std::string& title);
    ~SdlWindowFrontEnd() override;
    SdlWindowFrontEnd(const SdlWindowFrontEnd&) = delete;
    SdlWindowFrontEnd& operator=(const SdlWindowFrontEnd&) = delete;

    SizeI screenSize() const override;
    bool PumpEvents(Engine& engine) override;
    double NextFrameDelta() override;
    void DrawFrame(Engine& engine) override;
    void SaveScreenshot(Engine& engine, const std::string& path) override;
    AudioDevice& audio() override { return *audio_; }

private:
    void OpenGamepad(int deviceIndex);
    void ToggleFullscreen();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDrawTarget> target_;
    std::unique_ptr<AudioDevice> audio_;
    bool vsync_ = false;
    uint64_t lastFrameCounter_ = 0;
    std::map<int32_t, void*> gamepads_;  // joystick instance id -> SDL_GameController
};

}  // namespace engine
