#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// What a main menu does for the outside services when it opens: starts the advertising
// service with the application id, then signs in to the games service (once per run).
class MenuServices : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "MenuServices";

    void OnStart() override;
};

}  // namespace game
