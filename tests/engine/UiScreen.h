// A screen of UI for tests: one canvas, elements placed by their screen rectangles, and the
// pointers and frames a front end would feed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/HeadlessDriver.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

namespace ui_testing {

using Log = std::vector<std::string>;

// A 960x640 screen with one canvas at reference size, so reference pixels are screen pixels;
// pointers go in and frames run as a front end would drive them.
class UiScreen {
public:
    UiScreen() { canvas = &AddCanvas(); }

    engine::Canvas& AddCanvas(int sortingOrder = 0) {
        auto& added = engine.CreateObject("canvas").AddComponent<engine::Canvas>();
        added.sortingOrder = sortingOrder;
        return added;
    }

    // An element whose rectangle is `screen` (y down), hanging from the parent's top-left.
    engine::SceneObject& Element(const std::string& name, engine::RectF screen,
                                 engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = engine.CreateObject(name, parent ? parent : &canvas->object());
        object.AddComponent<engine::RectTransform>().Anchor({0, 1}, {screen.w, screen.h}, {screen.x, -screen.y});
        return object;
    }

    // An imaged button that writes "name press", "name release" and "name click" to the log.
    engine::UiButton& Button(const std::string& name, engine::RectF screen, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = Element(name, screen, parent);
        object.AddComponent<engine::UiImage>();
        auto& button = object.AddComponent<engine::UiButton>();
        button.onPress.push_back([this, name] { log.push_back(name + " press"); });
        button.onRelease.push_back([this, name] { log.push_back(name + " release"); });
        button.onClick.push_back([this, name] { log.push_back(name + " click"); });
        return button;
    }

    // Queued for the next frame, when the UI takes them.
    void Pointer(int id, engine::PointerPhase phase, engine::Vec2 at) {
        engine.input().AddPointerEvent(engine::PointerEvent{id, phase, at});
    }
    void Down(int id, engine::Vec2 at) { Pointer(id, engine::PointerPhase::Down, at); }
    void Move(int id, engine::Vec2 at) { Pointer(id, engine::PointerPhase::Move, at); }
    void Up(int id, engine::Vec2 at) { Pointer(id, engine::PointerPhase::Up, at); }
    void Frame() { driver.RunFrames(1); }
    // One pointer, down and up at the same spot across two frames.
    void Tap(int id, engine::Vec2 at) {
        Down(id, at);
        Frame();
        Up(id, at);
        Frame();
    }

    engine::Engine engine;
    engine::UiSystem& ui = engine.ui();
    engine::HeadlessDriver driver{engine};
    engine::Canvas* canvas = nullptr;
    Log log;
};

}  // namespace ui_testing
