#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

class SceneTree;
class SceneObject;
class UiButton;
class UiText;

// A full-screen panel that a service shows over the game: a canvas sorted above the game's own,
// blocking every pointer below it, on a dark backdrop. It is kept across scene loads, since
// what a service shows does not belong to the scene that asked for it. As a phone suspends a
// game behind such a screen, the scene is suspended while the panel is up (SceneTree::Suspend):
// every frame that begins with it there is held. Its own buttons and the services' answers go
// on, as they run from frame hooks. Dropping the overlay hides it at once and destroys its
// objects at the end of the frame.
class ServiceOverlay {
public:
    // Above any canvas the game's scenes use.
    static constexpr int kGamesSortingOrder = 30000;
    static constexpr int kAdsSortingOrder = 30001;

    ServiceOverlay(SceneTree& tree, const std::string& name, int sortingOrder);
    ~ServiceOverlay();
    ServiceOverlay(const ServiceOverlay&) = delete;
    ServiceOverlay& operator=(const ServiceOverlay&) = delete;

    // A centred line whose top edge is `top` reference pixels below the top of the screen.
    UiText& AddText(const std::string& name, const std::string& text, float top, int fontSize);
    // A labelled button anchored at a point of the screen (fractions, y up), offset in reference pixels.
    UiButton& AddButton(const std::string& name, const std::string& label, Vec2 anchor, Vec2 offset,
                        std::function<void()> onClick);

private:
    SceneTree& tree_;
    Ref<SceneObject> root_;
};

}  // namespace engine
