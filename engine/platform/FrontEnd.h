#pragma once

#include <string>

#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/system/AudioDevice.h"

namespace engine {

class Engine;

// What runs the engine: a window with sound, or nothing at all (headless). The game never
// knows which one it has.
class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    virtual SizeI screenSize() const = 0;
    // What the player is taken to hold before they touch anything.
    virtual InputMode firstInputMode() const = 0;
    // Moves pending input into engine.input(); false once the player asked to quit.
    virtual bool PumpEvents(Engine& engine) = 0;
    // Real seconds the next frame covers: a fixed 1/60 headless, the clock in a window.
    virtual double NextFrameDelta() = 0;
    // For fixed 1/60 s frames that must keep to the clock (a recorded run in a window): waits
    // until a frame's time has passed since the last one waited for. Headless, at once.
    virtual void WaitOutFixedFrame() = 0;
    // The engine's draw phase.
    virtual void DrawFrame(Engine& engine) = 0;
    // A PNG of the current frame; throws std::runtime_error when it cannot be written.
    virtual void SaveScreenshot(Engine& engine, const std::string& path) = 0;
    virtual AudioDevice& audio() = 0;
    // Shows a web address in the player's browser, where there is one.
    virtual void OpenUrl(const std::string& address) = 0;
};

}  // namespace engine
