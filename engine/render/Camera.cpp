/*
 * Turns the camera's size and position into a View for a given screen, and runs both point
 * conversions through it.
 */
#include "engine/data/FieldTraits.h"
#include "engine/render/Camera.h"

namespace engine {

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Field("orthographicSize", &Camera::orthographicSize).Field("backgroundColor", &Camera::backgroundColor);
}

float Camera::PixelsPerUnit(SizeI screen) const {
    // At size 5 a screen 720 pixels high gives 720 / 10 = 72; the width plays no part.
    return static_cast<float>(screen.h) / (2.0f * orthographicSize);
}

View Camera::ViewOn(SizeI screen) const { return {screen, PixelsPerUnit(screen), transform().position()}; }

Vec2 Camera::WorldToScreen(Vec2 world, SizeI screen) const { return ViewOn(screen).WorldToScreen(world); }

Vec2 Camera::ScreenToWorld(Vec2 screenPoint, SizeI screen) const {
    return ViewOn(screen).ScreenToWorld(screenPoint);
}

}  // namespace engine
