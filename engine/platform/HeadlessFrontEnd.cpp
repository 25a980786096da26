#include "engine/platform/HeadlessFrontEnd.h"

#include "engine/platform/Presentation.h"
#include "engine/render/SdlOffscreenCanvas.h"

namespace engine {

HeadlessFrontEnd::HeadlessFrontEnd(Presentation& presentation, SizeI size) : presentation_(presentation), size_(size) {}

void HeadlessFrontEnd::SaveScreenshot(Engine&, const std::string& path) {
    // The surface exists only for the shot: a headless run that takes none never draws.
    OffscreenCanvas canvas(size_);
    presentation_.Paint(canvas.target());
    canvas.SavePng(path);
}

}  // namespace engine
