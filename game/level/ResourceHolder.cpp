#include "game/level/ResourceHolder.h"

#include "engine/runtime/Engine.h"
#include "game/pirate/Pirate.h"

namespace game {

void ResourceHolder::FindResources(engine::SceneTree& tree) {
    shaderGUItext = engine::Shader::Find("GUI/Text Shader");
    shaderSpritesDefault = engine::Shader::Find("Sprites/Default");
    pirate = tree.FindFirst<Pirate>();
}

engine::Routine ResourceHolder::FillSpriteWhite(engine::Ref<engine::SpriteRenderer> renderer, double seconds) {
    if (!renderer) co_return;
    renderer->material.shader = shaderGUItext;
    renderer->color = engine::Color::White();
    co_await engine::WaitSeconds(seconds);
    // The renderer may sit on another object than the routine's owner, and be gone by now.
    if (!renderer) co_return;
    renderer->material.shader = shaderSpritesDefault;
    renderer->color = engine::Color::White();
}

}  // namespace game
