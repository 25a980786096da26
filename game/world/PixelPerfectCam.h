#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec2.h"
#include "engine/render/Camera.h"

namespace game {

class Pirate;

// The pixel-sharp follower of a level's camera: sizes the view to a whole-number zoom of a
// design viewport, so every sprite pixel covers whole screen pixels, and glides every frame
// toward a point ahead of the pirate that lies on the screen-pixel grid.
class PixelPerfectCam : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "PixelPerfectCam";
    static void Describe(engine::TypeBuilder<PixelPerfectCam>& type);

    engine::Vec2 targetViewportSizeInPixels{480.0f, 320.0f};  // the design viewport at zoom 1
    float pixelsPerUnit = 32.0f;  // design pixels per world unit
    engine::Ref<engine::SceneObject> followTarget;  // the pirate's object from scene start on

    // The zoom and the view's size for the current screen size.
    void ResizeCamToTargetSize();

    void OnStart() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Camera> _camera;
    float _pixelLockedPPU = 32.0f;  // screen pixels per world unit at the current zoom
    engine::Vec2 _winSize;  // the screen size last applied
    engine::Ref<Pirate> pirate;
};

}  // namespace game
