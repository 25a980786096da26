#include "engine/platform/HeadlessFrontEnd.h"

#include "engine/render/SdlOffscreenCanvas.h"
#include "engine/runtime/Engine.h"

namespace engine {

HeadlessFrontEnd::HeadlessFrontEnd(SizeI size) : size_(size) {}

void HeadlessFrontEnd::SaveScreenshot(Engine& engine, const std::string& path) {
    // The surface exists only for the shot: a headless run that takes none never draws.
    OffscreenCanvas canvas(size_);
    engine.Paint(canvas.target());
    canvas.SavePng(path);
}

}  // namespace engine
