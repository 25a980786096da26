#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class Component;
class ComponentType;
class DrawTarget;
class Drawable;
class SceneTree;

// Draws the scene as its first active camera sees it: clears to the camera's background, then
// draws every drawn Drawable back to front by layer, then order, then scene order.
// Without a camera the target is only cleared to black.
void DrawWorld(SceneTree& engine, DrawTarget& target);

// DrawWorld with its own lists, kept between frames so a frame allocates nothing once warm.
// DrawWorld uses one shared instance (main thread only).
class WorldRenderer {
public:
    void Draw(SceneTree& engine, DrawTarget& target);

private:
    struct Queued {
        uint64_t rank;  // layer, then order: one comparison for both
        uint32_t sceneIndex;
        const Drawable* drawable;
    };
    // What a component type can be, learnt from its first instance.
    struct Kind {
        const ComponentType* type;
        bool drawable;
        bool camera;
        // Every instance of a type is made by the same constructor, so its Drawable part sits
        // at the same distance from its Component part: found once, then no cast per frame.
        std::ptrdiff_t drawableOffset;
    };

    const Kind& KindOf(const Component& instance);

    std::vector<Queued> queue_;
    std::vector<Kind> kinds_;
};

}  // namespace engine
