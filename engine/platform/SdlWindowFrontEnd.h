#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Vec2.h"
#include "engine/platform/FrontEnd.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlDrawTarget;

// A resizable window (F11: fullscreen) with vsync, sound through the mixer, and keyboard,
// mouse, touch and gamepad input. Drawing, the screen size it reports and the pointers follow
// the size the window really has, also when a full-screen request was not carried out.
class SdlWindowFrontEnd final : public FrontEnd {
public:
    // What the window system says the window's size is (RealWindowSize unless given).
    using WindowSystemSize = std::function<SizeI()>;
    // After a toggle, resize or display change, the window manager's time to carry it out
    // before the window system's word is taken.
    static constexpr uint64_t kSettleMilliseconds = 300;

    SdlWindowFrontEnd(SizeI size, const std::string& title, WindowSystemSize windowSystemSize = {});
    ~SdlWindowFrontEnd() override;
    SdlWindowFrontEnd(const SdlWindowFrontEnd&) = delete;
    SdlWindowFrontEnd& operator=(const SdlWindowFrontEnd&) = delete;

    SizeI screenSize() const override;
    // Touch on a phone; keys on a desktop, where the first touch or click turns touch on.
    InputMode firstInputMode() const override;
    bool PumpEvents(Engine& engine) override;
    double NextFrameDelta() override;
    void WaitOutFixedFrame() override;
    void DrawFrame(Engine& engine) override;
    void SaveScreenshot(Engine& engine, const std::string& path) override;
    AudioDevice& audio() override { return *audio_; }
    void OpenUrl(const std::string& address) override;

private:
    void OpenGamepad(int deviceIndex);
    void ToggleFullscreen();
    // A point of the window in the drawable's pixels, by the sizes of this moment: they differ
    // on high-density screens, and change with every toggle and resize.
    Vec2 ToPixels(float x, float y) const;
    void CheckSizeSoon();
    // Where SDL holds a size the window never got, it is told the real one, leaving a full
    // screen that never came about.
    void FollowRealSize();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDrawTarget> target_;
    std::unique_ptr<AudioDevice> audio_;
    bool vsync_ = false;
    WindowSystemSize windowSystemSize_;
    std::optional<uint64_t> sizeCheckAt_;  // SDL ticks
    uint64_t lastFrameCounter_ = 0;
    uint64_t fixedFrameDue_ = 0;  // performance counter
    std::map<int32_t, void*> gamepads_;  // joystick instance id -> SDL_GameController
};

}  // namespace engine
