/*
 * Scrolls the texture of the renderer that OnCreate looked up.
 */
#include "game/world/Water2DScript.h"

#include "engine/data/FieldTraits.h"
#include "engine/runtime/Engine.h"

namespace game {

void Water2DScript::Describe(engine::TypeBuilder<Water2DScript>& type) {
    type.Needs<engine::SpriteRenderer>().Field("speed", &Water2DScript::speed);
}

void Water2DScript::OnCreate() { rend = GetComponent<engine::SpriteRenderer>(); }

void Water2DScript::OnLateFrame() {
    // Scaled by frame time, so the drift ignores frame rate: 0.01 a second makes one unit in 100
    // seconds.
    rend->material.mainTextureOffset += speed * tree().time().delta();
}

}  // namespace game
