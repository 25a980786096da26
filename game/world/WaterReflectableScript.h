#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// A mirror image of its object's sprite in the water below it: a child renderer, turned
// upside down, that copies the source's picture, flips and colour after every frame.
class WaterReflectableScript : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "WaterReflectableScript";
    static void Describe(engine::TypeBuilder<WaterReflectableScript>& type);

    engine::Vec2 localPosition{0.0f, -0.25f};  // of the reflection, from the object
    float localRotation = -180.0f;             // degrees about z, from the object
    // A fixed picture for the reflection; without one it mirrors the source's current sprite.
    std::shared_ptr<const engine::Sprite> sprite;
    engine::SortingLayer spriteLayer = "Default";
    int spriteLayerOrder = -5;

    void OnCreate() override;
    void OnLateFrame() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::SpriteRenderer> spriteSource;    // on this object
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // the reflection's
};

}  // namespace game
