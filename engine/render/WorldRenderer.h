#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ComponentsInSceneOrder.h"

namespace engine {

class Camera;
class DrawTarget;
class Drawable;

// Draws the scene as its first active camera sees it: clears to the camera's background, then
// draws every drawn Drawable back to front by layer, then order, then scene order.
// Without a camera the target is only cleared to black.
void DrawWorld(SceneTree& engine, DrawTarget& target);

// DrawWorld with its own lists, kept between frames so a frame allocates nothing once warm and
// visits only the cameras and drawables, not the whole scene. DrawWorld uses one shared
// instance (main thread only).
class WorldRenderer {
public:
    void Draw(SceneTree& engine, DrawTarget& target);

private:
    struct Queued {
        uint64_t rank;  // layer, then order: one comparison for both
        uint32_t sceneIndex;
        const Drawable* drawable;
    };
    std::vector<Queued> queue_;
    ComponentsInSceneOrder<const Camera> cameras_;
    ComponentsInSceneOrder<const Drawable> drawables_;
};

}  // namespace engine
