/*
 * Gives the demo its motion: a pirate who walks and hops, a flashing sprite, a scrolling texture
 * and a crate that follows the stick. Movement is worked out in OnFrame from the input axes and
 * the frame's delta, while the flash is a routine that sleeps between changes. The pirate's
 * operations are registered by name and only set fields, which his next OnFrame turns into
 * movement.
 */
#include "app/demo/DemoBehaviours.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/input/Input.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"

namespace demo {
namespace {

using engine::Vec2;

// Moves with the hold buttons, the keyboard or the joystick; the click button hops.
class DemoPirate : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "DemoPirate";
    static void Describe(engine::TypeBuilder<DemoPirate>& type) {
        type.Operation("Hop", &DemoPirate::Hop)
            .Operation("HoldLeft", &DemoPirate::HoldLeft)
            .Operation("HoldRight", &DemoPirate::HoldRight)
            .Operation("LetGo", &DemoPirate::LetGo);
    }

    void Hop() { hopVelocity_ = 6.0f; }
    // The latest press wins, and LetGo clears either direction.
    void HoldLeft() { held_ = -1; }
    void HoldRight() { held_ = 1; }
    void LetGo() { held_ = 0; }

    void OnFrame() override {
        float dt = tree().time().delta();
        // Buttons and axis are added and then held to one unit, so using both gives no extra speed
        // and opposite ones cancel.
        float direction = std::clamp(static_cast<float>(held_) + Subsystem<engine::Input>().GetAxis("Horizontal"), -1.0f, 1.0f);
        if (Subsystem<engine::Input>().GetButtonDown("Jump")) Hop();
        Vec2 position = transform().position();
        position.x = std::clamp(position.x + direction * 4.0f * dt, -6.0f, 6.0f);
        // Speed changes before position: in the first 1/60 s of a hop, 6 falls to 5.7 and the
        // pirate rises 0.095. Landing sets the speed to 0, so none builds up while he stands.
        hopVelocity_ -= 18.0f * dt;
        position.y = std::max(kGround, position.y + hopVelocity_ * dt);
        if (position.y <= kGround) hopVelocity_ = 0.0f;
        transform().SetPosition(position);
        // At a standstill the sprite keeps facing the way it last moved.
        if (direction != 0.0f) GetComponent<engine::SpriteRenderer>()->flipX = direction < 0.0f;
    }

private:
    static constexpr float kGround = -2.0f;
    int held_ = 0;  // -1 left, +1 right, from the hold buttons
    float hopVelocity_ = 0.0f;
};

// The hit flash: the sprite's shape in flat white, on and off.
class DemoFlash : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "DemoFlash";
    void OnStart() override { StartRoutine(Flash()); }

private:
    engine::Routine Flash() {
        auto* renderer = GetComponent<engine::SpriteRenderer>();
        // The loop has no exit, and each co_await hands control back. The renderer found at the
        // start is used after every wait, so it must last as long as the routine.
        while (true) {
            renderer->material.shader = engine::Shader::Find("GUI/Text Shader");
            co_await engine::WaitSeconds(0.15);
            renderer->material.shader = &engine::Shader::Default();
            co_await engine::WaitSeconds(0.6);
        }
    }
};

// Scrolls the sand so the repeating material shows.
class DemoScroll : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "DemoScroll";
    void OnFrame() override {
        GetComponent<engine::SpriteRenderer>()->material.mainTextureOffset.x += 0.2f * tree().time().delta();
    }
};

// Moves the crate with the joystick.
class DemoCrate : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "DemoCrate";
    void OnFrame() override {
        Vec2 axis{Subsystem<engine::Input>().GetAxis("Horizontal"), Subsystem<engine::Input>().GetAxis("Vertical")};
        transform().Translate(axis * (2.0f * tree().time().delta()));
    }
};

}  // namespace

void RegisterDemoComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<DemoPirate>();
    registry.Register<DemoFlash>();
    registry.Register<DemoScroll>();
    registry.Register<DemoCrate>();
}

app::GameProbe DemoProbe() {
    app::GameProbe probe;
    // The lambda searches on each call and keeps no pointer, so it follows a change of scene; it
    // gives null when there is no pirate.
    probe.pirate = [](engine::Engine& engine) -> engine::SceneObject* {
        DemoPirate* pirate = engine.FindFirst<DemoPirate>();
        return pirate ? &pirate->object() : nullptr;
    };
    return probe;
}

}  // namespace demo
