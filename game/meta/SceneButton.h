#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"

namespace game {

// Loads a scene by name when a button bound to Open() is clicked: the stand-in main menu's
// way into the first level until the real menu exists.
class SceneButton : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "SceneButton";
    static void Describe(engine::TypeBuilder<SceneButton>& type);

    std::string sceneName;

    void Open();
};

}  // namespace game
