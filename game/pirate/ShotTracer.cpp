/*
 * Draws a shot as a short-lived object with two tinted sprites, a streak and a flash. Fire builds
 * the object at the muzzle, fills the tracer's two references and books its destruction. From then
 * on OnFrame fades both parts until the object goes. Both sprites share one white pixel, so size
 * and colour come from each part's scale and tint.
 */
#include "game/pirate/ShotTracer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Engine.h"

namespace game {
namespace {

constexpr float kLifetime = 0.1f;  // scaled seconds
constexpr float kStreakWidth = 0.05f;
constexpr float kFlashSize = 0.25f;
constexpr engine::Color kStreakColor{1.0f, 0.95f, 0.7f, 0.9f};
constexpr engine::Color kFlashColor{1.0f, 0.8f, 0.3f, 1.0f};

// One white world unit, stretched and tinted by the renderer.
std::shared_ptr<const engine::Sprite> WhiteUnit(engine::Vec2 pivot) {
    static const auto texture =
        std::make_shared<const engine::Texture>("shot", 1, 1, std::vector<uint8_t>{255, 255, 255, 255});
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "shot";
    sprite->texture = texture;
    sprite->region = {0, 0, 1, 1};
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = 1.0f;
    return sprite;
}

engine::SpriteRenderer& AddPart(engine::SceneObject& root, const char* name,
                                std::shared_ptr<const engine::Sprite> sprite, engine::Color color) {
    auto& renderer = root.CreateChild(name).AddComponent<engine::SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.color = color;
    renderer.sortingLayer = "Effects";
    return renderer;
}

}  // namespace

void ShotTracer::Fire(engine::SceneTree& tree, engine::Vec2 from, engine::Vec2 to) {
    // The pivot is the middle of the left edge, so stretching and turning the streak leaves its
    // start at the muzzle. The flash is centred there instead.
    static const auto fromStart = WhiteUnit({0.0f, 0.5f});
    static const auto centred = WhiteUnit({0.5f, 0.5f});

    engine::SceneObject& root = tree.CreateObject("Shot");
    root.transform().SetPosition(from);
    auto& tracer = root.AddComponent<ShotTracer>();

    const engine::Vec2 ray = to - from;
    tracer.streak = AddPart(root, "Streak", fromStart, kStreakColor);
    tracer.streak->transform().SetLocalScale({ray.Length(), kStreakWidth});
    // atan2 gives radians and the transform takes degrees. A ray of (3, 4) makes a streak 5 long,
    // turned by about 53.1 degrees.
    tracer.streak->transform().SetLocalRotation(std::atan2(ray.y, ray.x) * 180.0f / std::numbers::pi_v<float>);
    tracer.flash = AddPart(root, "Flash", centred, kFlashColor);
    tracer.flash->transform().SetLocalScale({kFlashSize, kFlashSize});
    tree.Destroy(root, kLifetime);
}

void ShotTracer::OnFrame() {
    age += tree().time().delta();
    // Falls from 1 to 0 over the lifetime: at age 0.025 it is 0.75, so the streak's alpha is 0.9 *
    // 0.75 = 0.675. The lower bound keeps alpha from going negative if a frame runs past the end.
    const float left = std::max(0.0f, 1.0f - age / kLifetime);
    // Scaled from the constant, not from the current alpha, which would compound the fade.
    streak->color.a = kStreakColor.a * left;
    flash->color.a = kFlashColor.a * left;
}

}  // namespace game
