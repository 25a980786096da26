#pragma once

#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/View.h"

namespace engine {

// An orthographic view: orthographicSize is half the view's height in world units, centred on
// the object's position. The first camera in the scene draws the world.
class Camera : public Behaviour {
public:
    static constexpr const char* kTypeName = "Camera";
    static void Describe(TypeBuilder<Camera>& type);

    float orthographicSize = 5.0f;
    Color backgroundColor = Color::FromHex(0x3A6EA5FF);

    // Screen pixels per world unit at this screen size.
    float PixelsPerUnit(SizeI screen) const;
    View ViewOn(SizeI screen) const;
    // Screen pixels: origin top-left, y down.
    Vec2 WorldToScreen(Vec2 world, SizeI screen) const;
    Vec2 ScreenToWorld(Vec2 screenPoint, SizeI screen) const;
};

}  // namespace engine
