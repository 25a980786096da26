#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "game/shared/GameMode.h"

namespace game {

// Removes its object at scene start in levels of one mode, so a template shared by both
// kinds of level can carry parts that fit only one.
class LevelTypeFilter : public engine::Behaviour {
public:
    void OnStart() override;

protected:
    explicit LevelTypeFilter(GameMode goneIn) : goneIn_(goneIn) {}

private:
    GameMode goneIn_;
};

class DisableForShip : public LevelTypeFilter {
public:
    static constexpr const char* kTypeName = "DisableForShip";
    DisableForShip() : LevelTypeFilter(GameMode::Ship) {}
};

class DisableForPlatphormer : public LevelTypeFilter {
public:
    static constexpr const char* kTypeName = "DisableForPlatphormer";
    DisableForPlatphormer() : LevelTypeFilter(GameMode::Platformer) {}
};

}  // namespace game
