#pragma once

#include <memory>

namespace engine {

class DrawTarget;
class Engine;
class UiSystem;

// What a frame looks like, whichever front end shows it: the world through the first camera,
// then the UI canvases on top. Owns the UI's input dispatch.
class Presentation {
public:
    explicit Presentation(Engine& engine);
    ~Presentation();
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;

    void Paint(DrawTarget& target);
    UiSystem& ui() { return *ui_; }

private:
    Engine& engine_;
    std::unique_ptr<UiSystem> ui_;
};

}  // namespace engine
