#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shared/ProcessState.h"

namespace engine {
class Engine;
}

namespace game {

class Pirate;

// What every level-side component reaches without a lookup of its own: the level's pirate and
// the two shaders of the white hit flash. Lives for the whole process; after a level ends,
// `pirate` reads empty until the next level fills it.
class ResourceHolder {
public:
    ResourceHolder() = delete;

    static inline const engine::Shader*& shaderGUItext = ProcessState::Current().shaderGUItext;
    static inline const engine::Shader*& shaderSpritesDefault = ProcessState::Current().shaderSpritesDefault;
    static inline engine::Ref<Pirate>& pirate = ProcessState::Current().pirate;

    // The level controller calls it at scene start, once the pirate exists.
    static void FindResources(engine::SceneTree& tree);
    // Shows the sprite as a white silhouette for 0.1 s of game time (props flash shorter).
    // Start it on one of the caller's own behaviours; flashes may overlap, each restores the
    // normal look at its end.
    static engine::Routine FillSpriteWhite(engine::Ref<engine::SpriteRenderer> renderer, double seconds = 0.1);
};

}  // namespace game
