#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "ShippedGame.h"
#include "engine/render/SdlOffscreenCanvas.h"
#include "engine/ui/UiSystem.h"

// What the screen-shape tests of the shipped UI share: the screens, the measures of a good
// layout, and the game built as it builds itself, offline (no advertisement comes up).
namespace game::testing {

// Phones held both ways, a small tablet, a desktop window, a narrow window and a 4K screen.
constexpr engine::SizeI kScreens[] = {{2400, 1080}, {1080, 2400}, {1280, 720}, {720, 1280},
                                      {960, 640},   {500, 700},   {3840, 2160}};
// A touch target's least side: about 9 mm at the 160 dots an inch taken when no density is known.
constexpr float kLeastTarget = 9.0f / 25.4f * 160.0f;
// Rectangles are laid out in floats: an edge shared to within this is no overlap.
constexpr float kSlack = 0.5f;

inline std::string SizeName(engine::SizeI screen) { return std::to_string(screen.w) + "x" + std::to_string(screen.h); }

inline engine::RectF WholeScreen(engine::SizeI screen) {
    return {0, 0, static_cast<float>(screen.w), static_cast<float>(screen.h)};
}

inline bool Overlap(const engine::RectF& a, const engine::RectF& b) {
    return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h && b.y + kSlack < a.y + a.h;
}

inline bool Inside(const engine::RectF& inner, const engine::RectF& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.x + inner.w <= outer.x + outer.w + kSlack &&
           inner.y + inner.h <= outer.y + outer.h + kSlack;
}

// WCAG's relative luminance and contrast ratio, of opaque colours.
inline float Luminance(engine::Color c) {
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

inline float Contrast(engine::Color a, engine::Color b) {
    const float lighter = std::max(Luminance(a), Luminance(b));
    const float darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05f) / (darker + 0.05f);
}

class ShippedUi : public ShippedGame {
protected:
    void SetUp() override {
        ShippedGame::SetUp();
        engine.device().online = false;
        std::filesystem::create_directories(kShots);
    }
    void Play(const std::string& scene) {
        engine.LoadSceneNow(scene);
        driver.RunFrames(2);
    }
    engine::RectF RectOf(const engine::UiLayout& layout, const engine::SceneObject& object) {
        for (const engine::UiElement& element : layout)
            if (element.object == &object) return element.rect;
        throw std::runtime_error(object.name() + " is not laid out");
    }
    // Kept in the build for looking at; a frame first, for the camera to take the screen's shape.
    void Shoot(const std::string& name, engine::SizeI screen) {
        engine.device().screenSize = screen;
        driver.RunFrames(1);
        engine::OffscreenCanvas canvas(screen);
        engine.Paint(canvas.target());
        canvas.SavePng((std::filesystem::path(kShots) / (name + "-" + SizeName(screen) + ".png")).string());
    }

    static constexpr const char* kShots = CUTLASS_UI_SHOTS;
};

}  // namespace game::testing
