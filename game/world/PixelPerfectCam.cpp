/*
 * Sizes the camera so that one art pixel covers a whole number of screen pixels, then glides it
 * after the pirate. ResizeCamToTargetSize works out the zoom and the pixels per unit that go with
 * it; OnFrame repeats that when the screen size changes and snaps its target to the resulting
 * grid. Without a camera OnFrame does nothing; without a pirate it only keeps the size up to date.
 */
#include "game/world/PixelPerfectCam.h"

#include <algorithm>
#include <cmath>

#include "engine/data/FieldTraits.h"
#include "engine/math/Rounding.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Device.h"
#include "engine/system/Log.h"
#include "game/pirate/Pirate.h"
#include "game/world/CameraLead.h"

namespace game {
namespace {

// More than any screen holds of a one-pixel viewport: the zoom fits an int whatever is set.
constexpr float kMostZoom = 65536.0f;
// A frame of 0.02 s covers 7.6 % of the remaining way.
constexpr float kGlidePerSecond = 3.8f;

engine::Vec2 InFloats(engine::SizeI size) { return {static_cast<float>(size.w), static_cast<float>(size.h)}; }

}  // namespace

void PixelPerfectCam::Describe(engine::TypeBuilder<PixelPerfectCam>& type) {
    type.Field("targetViewportSizeInPixels", &PixelPerfectCam::targetViewportSizeInPixels,
               [](const PixelPerfectCam& cam) {
                   // Written as a negated >= so that a value that is not a number is refused too.
                   if (!(cam.targetViewportSizeInPixels.x >= 1.0f && cam.targetViewportSizeInPixels.y >= 1.0f))
                       throw engine::FieldError("the design viewport is at least a pixel each way");
               })
        .Field("pixelsPerUnit", &PixelPerfectCam::pixelsPerUnit, engine::Span{1.0, engine::kNumberLimit})
        .Field("followTarget", &PixelPerfectCam::followTarget);
}

void PixelPerfectCam::OnStart() {
    _camera = GetComponent<engine::Camera>();
    if (_camera)
        ResizeCamToTargetSize();
    else
        engine::Log::Write("No camera for pixel perfect cam to use");
    pirate = tree().FindFirst<Pirate>();
    // Set from the pirate found here, or emptied when there is none, whatever it held before.
    followTarget = pirate ? &pirate->object() : nullptr;
}

void PixelPerfectCam::ResizeCamToTargetSize() {
    if (!_camera) return;
    const engine::SizeI screen = Subsystem<engine::Device>().screenSize;
    const engine::Vec2 size = InFloats(screen);
    const float wr = size.x / targetViewportSizeInPixels.x;
    const float hr = size.y / targetViewportSizeInPixels.y;
    // The smaller ratio decides, so that the design viewport fits both ways.
    const float s = wr > hr ? hr : wr;
    // The zoom is at least 1, which also keeps the division below valid. A 480 by 270 viewport on
    // a 1600 by 1000 screen gives ratios of 3.33 and 3.70, so the zoom is 3.
    const int zoom = s >= 2.0f ? static_cast<int>(std::min(std::floor(s), kMostZoom)) : 1;
    // Half the screen height in art pixels, turned into units. Whole-number division drops the
    // rest: 1000 / 2 / 3 is 166, or 1.66 units at 100 pixels per unit.
    _camera->orthographicSize = static_cast<float>(screen.h / 2 / zoom) / pixelsPerUnit;
    _pixelLockedPPU = pixelsPerUnit * static_cast<float>(zoom);
    // Remembered so that OnFrame can tell when the screen has changed.
    _winSize = size;
}

void PixelPerfectCam::OnFrame() {
    if (!_camera) return;
    // Comes before the target is worked out, because the rounding below needs the grid of the
    // current zoom.
    if (_winSize != InFloats(Subsystem<engine::Device>().screenSize)) ResizeCamToTargetSize();
    if (!followTarget || !pirate) return;
    // At 300 screen pixels per unit a lead x of 1.234 is 370.2 pixels, which rounds to 370 and
    // gives 1.2333.
    const engine::Vec2 lead = LeadPoint(followTarget->transform().position(), *pirate);
    // Only the target sits on the screen-pixel grid; the glide in between does not.
    const engine::Vec2 target = {engine::RoundHalfToEven(_pixelLockedPPU * lead.x) / _pixelLockedPPU,
                                 engine::RoundHalfToEven(_pixelLockedPPU * lead.y) / _pixelLockedPPU};
    // The target takes the camera's own depth, so the glide aims at no depth change.
    GlideTowards(transform(), {target.x, target.y, transform().depth()}, kGlidePerSecond * tree().time().delta());
}

}  // namespace game
