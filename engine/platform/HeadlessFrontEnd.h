#pragma once

#include "engine/core/HeadlessDriver.h"
#include "engine/platform/FrontEnd.h"

namespace engine {

// No window and no audio device: fixed 1/60 s frames, input only from scripts and tests, and
// drawing only when a screenshot is asked for.
class HeadlessFrontEnd final : public FrontEnd {
public:
    explicit HeadlessFrontEnd(SizeI size);

    SizeI screenSize() const override { return size_; }
    // As a phone: scripts and screenshots see the on-screen controls until a key is used.
    InputMode firstInputMode() const override { return InputMode::Touch; }
    bool PumpEvents(Engine&) override { return true; }
    double NextFrameDelta() override { return HeadlessDriver::kFrameSeconds; }
    void WaitOutFixedFrame() override {}
    void DrawFrame(Engine&) override {}
    void SaveScreenshot(Engine& engine, const std::string& path) override;
    AudioDevice& audio() override { return silent_; }
    // Nobody to show it to: the trace tells of it.
    void OpenUrl(const std::string&) override {}

private:
    SizeI size_;
    SilentAudioDevice silent_;
};

}  // namespace engine
