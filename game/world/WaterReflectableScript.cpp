/*
 * Creates the reflection as a child object with its own renderer, refreshes it from the source
 * renderer late in each frame, and destroys it along with this component.
 */
#include "game/world/WaterReflectableScript.h"

#include "engine/data/FieldTraits.h"
#include "engine/render/SortingLayerSetting.h"
#include "engine/runtime/Engine.h"

namespace game {

void WaterReflectableScript::Describe(engine::TypeBuilder<WaterReflectableScript>& type) {
    type.Field("localPosition", &WaterReflectableScript::localPosition)
        .Field("localRotation", &WaterReflectableScript::localRotation)
        .Field("sprite", &WaterReflectableScript::sprite)
        .Field("spriteLayer", &WaterReflectableScript::spriteLayer)
        .Field("spriteLayerOrder", &WaterReflectableScript::spriteLayerOrder);
}

void WaterReflectableScript::OnCreate() {
    engine::SceneObject& reflection = object().CreateChild("Water Reflect");
    // Placement, layer and order are read just this once; changing those fields later does not
    // move or re-sort the reflection, while the sprite field is read again each frame.
    reflection.transform().SetLocalPosition(localPosition);
    reflection.transform().SetLocalRotation(localRotation);
    spriteRenderer = &reflection.AddComponent<engine::SpriteRenderer>();
    spriteRenderer->sortingLayer = spriteLayer;
    spriteRenderer->order = spriteLayerOrder;
    spriteSource = GetComponent<engine::SpriteRenderer>();
}

void WaterReflectableScript::OnLateFrame() {
    // Describe does not ask for a sprite renderer, so the object may have none; the reflection
    // then gets no picture.
    if (!spriteSource || !spriteRenderer) return;
    spriteRenderer->sprite = sprite ? sprite : spriteSource->sprite;
    spriteRenderer->flipX = spriteSource->flipX;
    spriteRenderer->flipY = spriteSource->flipY;
    spriteRenderer->color = spriteSource->color;
}

void WaterReflectableScript::OnDestroy() {
    if (spriteRenderer) tree().Destroy(spriteRenderer->object());
}

}  // namespace game
