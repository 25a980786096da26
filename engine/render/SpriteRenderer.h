#pragma once

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite at its object's transform. A repeating material tiles the sprite over `size`
// (world units) and scrolls by its main-texture offset.
class SpriteRenderer : public Behaviour, public Drawable {
public:
    static constexpr const char* kTypeName = "SpriteRenderer";
    static void Describe(TypeBuilder<SpriteRenderer>& type);

    std::shared_ptr<const Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    Material material;
    Vec2 size;  // only for repeating materials; zero = the sprite's own size

    SpriteRenderer() : Drawable("Default") {}

    bool IsDrawn() const override { return isActiveAndEnabled() && sprite != nullptr; }
    void Draw(DrawTarget& target, const View& view) const override;
};

}  // namespace engine
