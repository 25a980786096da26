#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// A water surface whose texture drifts: the renderer's own (repeating) material moves its
// main-texture offset by `speed` every second.
class Water2DScript : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Water2DScript";
    static void Describe(engine::TypeBuilder<Water2DScript>& type);

    engine::Vec2 speed{0.01f, 0.0f};  // texture units a second

    void OnCreate() override;
    void OnLateFrame() override;

private:
    // Each renderer holds a material of its own, so scrolling one surface moves no other.
    engine::Ref<engine::SpriteRenderer> rend;
};

}  // namespace game
