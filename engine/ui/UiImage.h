#pragma once

#include <memory>

#include "engine/core/EnumNames.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Sprite.h"

namespace engine {

class DrawTarget;

enum class ImageFillMethod { Horizontal };

template <>
struct EnumNames<ImageFillMethod> {
    static constexpr std::pair<ImageFillMethod, const char*> kValues[] = {{ImageFillMethod::Horizontal, "Horizontal"}};
};

// A sprite (or, without one, a flat rectangle of its colour) filling its UI rectangle.
class UiImage : public Behaviour {
public:
    static constexpr const char* kTypeName = "UiImage";
    static void Describe(TypeBuilder<UiImage>& type);

    std::shared_ptr<const Sprite> sprite;
    Color color = Color::White();
    // Horizontal: only the left fraction shows, cut from the sprite rather than squeezed.
    float fillAmount = 1.0f;
    ImageFillMethod fillMethod = ImageFillMethod::Horizontal;
    // Fits the sprite's aspect inside the rectangle, centred.
    bool preserveAspect = false;
    // Blocks pointers from reaching what lies under it.
    bool raycastTarget = true;

    // tint multiplies the colour (a button's state look).
    void Draw(DrawTarget& target, RectF rect, Color tint = Color::White()) const;
    // Over what Draw drew: white at that opacity, in the picture's own shape (a flat image's
    // rectangle). How a button under the mouse or the focus lights up.
    void DrawLight(DrawTarget& target, RectF rect, float amount) const;
    // Where the picture lands inside rect before filling.
    RectF FittedRect(RectF rect) const;

private:
    // texture: the sprite's, its silhouette, or null for a flat rectangle.
    void Paint(DrawTarget& target, RectF rect, const Texture* texture, Color look) const;
};

}  // namespace engine
