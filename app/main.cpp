#include <cstdio>
#include <exception>
#include <memory>

#include "app/CommandLine.h"
#include "app/demo/DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/platform/Presentation.h"
#include "engine/platform/SdlWindowFrontEnd.h"

namespace {

int Run(const app::Options& options) {
    engine::Engine engine;
    engine::Presentation presentation(engine);
    std::unique_ptr<engine::FrontEnd> frontEnd;
    if (options.headless)
        frontEnd = std::make_unique<engine::HeadlessFrontEnd>(presentation, options.size);
    else
        frontEnd = std::make_unique<engine::SdlWindowFrontEnd>(presentation, options.size, "Cutlass Coast");
    engine.SetAudioDevice(&frontEnd->audio());
    // The scene outlives the front end; its sounds must not reach a closed device.
    struct DetachAudio {
        engine::Engine& engine;
        ~DetachAudio() { engine.SetAudioDevice(nullptr); }
    } detachAudio{engine};
    engine.SetScreenSize(frontEnd->screenSize());
    engine.AddHook(engine::FramePhase::Draw, [&] { frontEnd->DrawFrame(engine); });

    demo::RegisterDemoScene(engine);
    if (!engine.HasScene(options.scene)) {
        std::fprintf(stderr, "cutlass: there is no scene named '%s'\n", options.scene.c_str());
        return 2;
    }
    engine.LoadSceneNow(options.scene);

    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (!frontEnd->PumpEvents(engine)) break;
        engine.SetScreenSize(frontEnd->screenSize());
        engine.Frame(frontEnd->NextFrameDelta());
    }
    if (!options.screenshot.empty()) frontEnd->SaveScreenshot(engine, options.screenshot);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    try {
        options = app::ParseCommandLine(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cutlass: %s\n%s", error.what(), app::Usage());
        return 2;
    }
    if (options.help) {
        std::printf("Cutlass Coast, a pirate action game.\n%s", app::Usage());
        return 0;
    }
    if (options.version) {
        std::printf("cutlass %s\n", CUTLASS_VERSION);
        return 0;
    }
    try {
        return Run(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cutlass: %s\n", error.what());
        return 1;
    }
}
