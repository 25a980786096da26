#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "game/shared/GameMode.h"
#include "game/shared/UnlockedLevels.h"

namespace game {

class Ads;
class UI;

// The spine of a level (and of a port, whose pirate takes its mode from here): decides the
// mode on creation, sets gravity, loads the saved progress and switches the first water
// surface off at scene start, and wins or loses the level.
class LevelController : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "LevelController";
    // The pirate reads gameMode while it is being created, and the spawner creates it during
    // its own creation step: this must come before every other game type.
    static constexpr int kCreationOrder = -100;
    static void Describe(engine::TypeBuilder<LevelController>& type);

    // The number of the last level: winning it leads back to the main menu.
    static constexpr int LevelsCount = kLastLevel;

    GameMode gameMode = GameMode::Platformer;  // overwritten on creation
    int currentLevel = 0;  // a scene setting until a victory reads it from the scene name
    engine::Ref<Ads> ads;  // may be absent
    engine::Ref<UI> ui;    // absent in ports, which play the pirate without a HUD

    // The saved coin total; every write goes straight to the store.
    int cash() const { return Cash; }
    void SetCash(int value);

    void Victory();
    void Lose();
    void IncLeaderboardLevels();

    void OnCreate() override;
    void OnStart() override;

private:
    int countUnlockedLevels() const { return CountUnlockedLevels; }
    void SetCountUnlockedLevels(int value);

    void SetGravity();
    // Reads the coin total and the unlocked levels within what play can reach.
    void LoadSavedProgress();
    int GetCurrentSceneNumber() const;

    int CountUnlockedLevels = 0;
    int Cash = 0;
    bool won_ = false;  // this visit has been paid
};

}  // namespace game
