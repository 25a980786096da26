/*
 * Builds the demo scene in code: sprites drawn from rows of letters, behaviours that move them, a
 * particle emitter, and a canvas with labels, buttons and a joystick. RegisterDemoScene hands
 * Build to the engine under a name, and Build makes most objects through small helpers that create
 * and place them. The hold buttons write the pirate's held field, the hop button names an
 * operation, and OnFrame adds the input axes to what they left. A parent is created before its
 * children, because a child is given its parent at creation.
 */
#include "app/demo/DemoScene.h"

#include "app/demo/PixelArt.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace demo {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

// Every letter used in the rows below needs an entry here. The dot is the one character in them
// that has none.
const std::map<char, uint32_t> kPalette{
    {'k', 0x1B1B22FF}, {'s', 0xF2C79BFF}, {'r', 0xC0392BFF}, {'w', 0xF4F1E8FF}, {'b', 0x2E5C8AFF},
    {'y', 0xE8B83AFF}, {'g', 0x3D8B4FFF}, {'n', 0x8A5A2BFF}, {'d', 0x5E3A1AFF}, {'e', 0xD9C9A3FF},
    {'c', 0xA8A29AFF},
};

// The picture has 16 rows of 16 characters, hat first. Keep the rows equally long when redrawing
// it, and note that the last one is blank, below the boots.
std::shared_ptr<const engine::Sprite> Pirate() {
    return PixelSprite("demo pirate", kPalette,
                       {"....rrrrr.......", "...rrrrrrr......", "..kkkkkkkkk.....", "....sssss.......",
                        "....skssk.......", "....sssss.......", ".....sss........", "...wwrwwrww.....",
                        "..swwrwwrwws....", "..s.wrwwrw.s..c.", "....bbbbbb...c..", "....bb..bb..c...",
                        "....bb..bb.yc...", "....kk..kk......", "...kkk..kkk.....", "................"});
}

std::shared_ptr<const engine::Sprite> Skeleton() {
    return PixelSprite("demo skeleton", kPalette,
                       {"....eeeee.......", "...eeeeeee......", "...ekeeeke......", "...eeeeeee......",
                        "....ekeke.......", ".....eee........", "...eeeeeee......", "..e.e.e.e.e.....",
                        "..e..eee..e.....", "..e.e.e.e.e.....", ".....eee........", "....e...e.......",
                        "....e...e.......", "....e...e.......", "...ee...ee......", "................"});
}

std::shared_ptr<const engine::Sprite> Crate() {
    return PixelSprite("demo crate", kPalette,
                       {"dddddddddddddddd", "dnnnnnnnnnnnnnnd", "dndnnnnnnnnnndnd", "dnndnnnnnnnndnnd",
                        "dnnndnnnnnndnnnd", "dnnnndnnnndnnnnd", "dnnnnndnndnnnnnd", "dnnnnnnddnnnnnnd",
                        "dnnnnnnddnnnnnnd", "dnnnnndnndnnnnnd", "dnnnndnnnndnnnnd", "dnnndnnnnnndnnnd",
                        "dnndnnnnnnnndnnd", "dndnnnnnnnnnndnd", "dnnnnnnnnnnnnnnd", "dddddddddddddddd"});
}

// Eight rows, half the height of the figures, grass first. Build repeats this picture across the
// ground, so its left and right edges meet; the first and last letters of each row match, which
// hides the join.
std::shared_ptr<const engine::Sprite> Sand() {
    return PixelSprite("demo sand", kPalette,
                       {"gggggggggggggggg", "gyggyggggyggyggg", "yyyyyyyyyyyyyyyy", "yyyeyyyyyyyeyyyy",
                        "yyyyyyynyyyyyyyy", "yeyyyyyyyyyyyeyy", "yyyyyeyyyyyyyyyy", "yyyyyyyyyyeyyyyy"});
}

std::shared_ptr<const engine::Sprite> Spark() {
    return PixelSprite("demo spark", kPalette, {".y.", "yyy", ".y."}, 16.0f);
}

// Moves the pirate with the hold buttons, the keyboard or the joystick; the click button jumps.
class DemoPirate : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "DemoPirate";
    // Hop is registered because the jump button calls it by this name. Walking needs no operation,
    // since the hold buttons write held directly.
    static void Describe(engine::TypeBuilder<DemoPirate>& type) { type.Operation("Hop", &DemoPirate::Hop); }

    int held = 0;  // -1 left, +1 right, from the hold buttons

    // Sets the speed instead of adding to it, so a second hop in the air starts again from 6. From
    // the ground, 6 against a pull of 18 lifts him about 6 * 6 / (2 * 18) = 1 unit and lands him
    // after about 2 * 6 / 18 = 0.67 s.
    void Hop() { hopVelocity_ = 6.0f; }

    void OnFrame() override {
        float dt = engine().time().delta();
        float direction = static_cast<float>(held) + engine().input().GetAxis("Horizontal");
        // Without the clamp, a hold button and the stick pushed the same way would add up to 2 and
        // double the walking speed.
        direction = std::clamp(direction, -1.0f, 1.0f);
        if (engine().input().GetButtonDown("Jump")) Hop();
        Vec2 position = transform().position();
        position.x = std::clamp(position.x + direction * 4.0f * dt, -6.0f, 6.0f);
        hopVelocity_ -= 18.0f * dt;
        position.y = std::max(kGround, position.y + hopVelocity_ * dt);
        // The position was just held at kGround or above, so this is true exactly when he stands
        // or has landed, and the fall speed starts again from 0.
        if (position.y <= kGround) hopVelocity_ = 0.0f;
        transform().SetPosition(position);
        if (direction != 0.0f) GetComponent<engine::SpriteRenderer>()->flipX = direction < 0.0f;
    }

private:
    static constexpr float kGround = -2.0f;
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
        // One turn lasts 0.75 s, 0.15 white and 0.6 normal. The waits are what let the rest of the
        // game run between changes.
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
        GetComponent<engine::SpriteRenderer>()->material.mainTextureOffset.x += 0.2f * engine().time().delta();
    }
};

// Moves the crate with the joystick.
class DemoCrate : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "DemoCrate";
    void OnFrame() override {
        // The pirate reads the same Horizontal axis, so the stick moves both at once, the crate at
        // 2 units a second and he at 4. The axes are not scaled down together: if both read 1, the
        // crate moves at about 2.8 along the diagonal.
        Vec2 axis{engine().input().GetAxis("Horizontal"), engine().input().GetAxis("Vertical")};
        transform().Translate(axis * (2.0f * engine().time().delta()));
    }
};

// Returns the object so that the caller can add a behaviour in the same expression. The order
// settles what covers what where sprites meet: sand has -5, crate and skeleton 0, the pirate 1.
SceneObject& Sprite(engine::Engine& e, const std::string& name, std::shared_ptr<const engine::Sprite> sprite,
                    Vec2 at, float scale, int order) {
    SceneObject& object = e.CreateObject(name);
    object.transform().SetPosition(at);
    object.transform().SetLocalScale({scale, scale});
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.order = order;
    return object;
}

// One point serves as both anchors and the pivot, so the rectangle does not stretch with its
// parent: size is its full size, and position is the offset between the same corner of each. With
// {1, 0} and {-24, 24}, the lower right corner lies 24 in from the parent's lower right corner.
engine::RectTransform& Rect(SceneObject& object, Vec2 anchor, Vec2 size, Vec2 position) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
    rect.sizeDelta = size;
    rect.anchoredPosition = position;
    return rect;
}

void Label(engine::Engine& e, SceneObject& canvas, const std::string& text, Vec2 position, Color color) {
    SceneObject& label = e.CreateObject("label", &canvas);
    // Measured from the top left corner, so y goes negative downwards. Build steps it by 40, the
    // height of the box, so that lines follow without overlapping.
    Rect(label, {0.0f, 1.0f}, {520, 40}, position);
    auto& ui = label.AddComponent<engine::UiText>();
    ui.text = text;
    ui.fontSize = 26;
    ui.color = color;
    ui.alignment = engine::TextAlignment::MiddleLeft;
}

engine::UiButton& Button(engine::Engine& e, SceneObject& canvas, const std::string& name, const std::string& caption,
                         Vec2 anchor, Vec2 position) {
    SceneObject& object = e.CreateObject(name, &canvas);
    Rect(object, anchor, {96, 96}, position);
    auto& image = object.AddComponent<engine::UiImage>();
    image.color = Color::FromHex(0x1B1B22B0);
    auto& button = object.AddComponent<engine::UiButton>();
    SceneObject& text = e.CreateObject("caption", &object);
    // Rect would pin the caption to one point; anchors at opposite corners tie it to the whole
    // button instead, so the text is centred on the button.
    auto& rect = text.AddComponent<engine::RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    auto& label = text.AddComponent<engine::UiText>();
    label.text = caption;
    label.fontSize = 30;
    label.alignment = engine::TextAlignment::MiddleCenter;
    return button;
}

void Build(engine::Engine& e) {
    SceneObject& camera = e.CreateObject("Main Camera");
    camera.AddComponent<engine::Camera>().backgroundColor = Color::FromHex(0x7EC8E3FF);

    SceneObject& sand = Sprite(e, "sand", Sand(), {0, -3.5f}, 1.0f, -5);
    auto& ground = *sand.GetComponent<engine::SpriteRenderer>();
    // The sand is drawn 20 units wide from a picture of 16 letters, so it has to repeat to fill
    // that width, and DemoScroll moves the repeated pattern.
    ground.material.repeat = true;
    ground.size = {20.0f, 2.0f};
    sand.AddComponent<DemoScroll>();

    Sprite(e, "crate", Crate(), {-1.4f, -2.0f}, 3.0f, 0).AddComponent<DemoCrate>();
    // He starts at the height of kGround, so he neither drops nor jumps up on the first frame.
    SceneObject& pirate = Sprite(e, "pirate", Pirate(), {-0.6f, -2.0f}, 3.0f, 1);
    auto& mover = pirate.AddComponent<DemoPirate>();
    Sprite(e, "skeleton", Skeleton(), {3.0f, -2.0f}, 3.0f, 0).AddComponent<DemoFlash>();

    SceneObject& sparks = e.CreateObject("sparks");
    sparks.transform().SetPosition({3.0f, 1.0f});
    auto& emitter = sparks.AddComponent<engine::ParticleEmitter>();
    emitter.sprite = Spark();
    // With 30 sparks a second living 1.2 s each, about 36 are alive at once after the start.
    emitter.rate = 30.0f;
    emitter.lifetime = 1.2f;
    emitter.speed = 2.5f;
    emitter.spread = 70.0f;
    emitter.gravity = 0.4f;
    emitter.startSize = 0.25f;
    emitter.endSize = 0.05f;
    emitter.startColor = Color::FromHex(0xFFE08AFF);

    SceneObject& canvas = e.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>().anchorMax = {1, 1};
    Label(e, canvas, "Ahoy! Welcome to Cutlass Coast", {24, -30}, Color::FromHex(0x1B1B22FF));
    Label(e, canvas, "Здоровье: сто", {24, -70}, Color::FromHex(0x8B1E1EFF));
    Label(e, canvas, "Saúde do coração: ótima", {24, -110}, Color::FromHex(0x1E4F8BFF));

    // The handlers run long after Build has returned, so each keeps its own copy of this Ref and
    // tests it before use, in case the pirate is gone.
    engine::Ref<DemoPirate> moverRef(mover);
    auto& left = Button(e, canvas, "left", "<", {0, 0}, {24, 24});
    left.onPress.push_back([moverRef] { if (moverRef) moverRef->held = -1; });
    // A release clears the direction only if it is still its own. Press left, then right, then let
    // go of left: held is already 1, so he keeps walking right.
    left.onRelease.push_back([moverRef] { if (moverRef && moverRef->held < 0) moverRef->held = 0; });
    // The left button spans 24 to 120 across, which leaves a gap of 16 before this one.
    auto& right = Button(e, canvas, "right", ">", {0, 0}, {136, 24});
    right.onPress.push_back([moverRef] { if (moverRef) moverRef->held = 1; });
    right.onRelease.push_back([moverRef] { if (moverRef && moverRef->held > 0) moverRef->held = 0; });
    auto& jump = Button(e, canvas, "jump", "Hop", {1, 0}, {-24, 24});
    // The string has to match the name registered in DemoPirate::Describe.
    jump.onClickBindings.push_back({engine::Ref<SceneObject>(pirate), "Hop"});

    SceneObject& stick = e.CreateObject("joystick", &canvas);
    // The right edge is 150 in from the canvas's edge. The hop button reaches 24 + 96 = 120 in
    // from there, so 30 stays free between them.
    Rect(stick, {1, 0}, {150, 150}, {-150, 24});
    stick.AddComponent<engine::UiImage>().color = Color::FromHex(0x1B1B2260);
    SceneObject& knob = e.CreateObject("knob", &stick);
    Rect(knob, {0.5f, 0.5f}, {60, 60}, {0, 0});
    knob.AddComponent<engine::UiImage>().color = Color::FromHex(0xF4F1E8D0);
    stick.AddComponent<engine::Joystick>();
}

}  // namespace

// Build keeps nothing between calls, so each call lays out a fresh scene with the same starting
// values.
void RegisterDemoScene(engine::Engine& engine) { engine.RegisterScene("demo", Build); }

}  // namespace demo
