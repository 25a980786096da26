#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace game {

// The level's HUD and menus. It keeps no game state: buttons act on the current pirate
// through ResourceHolder and on the run input through PirateHandle.
class UI : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "UI";
    static void Describe(engine::TypeBuilder<UI>& type);

    engine::Ref<engine::SceneObject> shipLevelHandle;
    engine::Ref<engine::SceneObject> platformerLevelHandle;
    engine::Ref<engine::SceneObject> pauseMenu;
    engine::Ref<engine::SceneObject> tutorial;
    // A harbour has nothing to pause: the pirate only walks to a gate.
    bool pausesInBackground = true;

    // value: the missing fraction of the pirate's health.
    void SetPirateHealtbarValue(float value);
    // The coins the pirate carries in this level, beside his health bar.
    void ShowCoins(int coins);
    // health: the remaining fraction of the skeleton's lives.
    void ShowSkeletonHealthbar(float health);
    void HideSkeletonHealthbar();
    void ShowWinMenu(int reward);
    void ShowLoseMenu();

    // ---- Bound to the on-screen buttons
    void JumpButtonUI();
    void AttacktButtonUI();
    // Absolute values: letting go of either side stops the run, even with the other held.
    void LeftUIPointerDown();
    void LeftUIPointerUp();
    void RightUIPointerDown();
    void RightUIPointerUp();
    void PauseButtonUI();
    void ExitButtonUI();
    void RestartButtonUI();
    void NextLevelButtonUI();
    void CloseTutorialUI();

    void OnStart() override;
    // The player comes back to the pause menu, not to a level that played on without him.
    void OnEnterBackground() override;

private:
    void PlayClick();
    void TogglePause();

    engine::Ref<engine::SceneObject> winMenu;
    engine::Ref<engine::UiText> victoryRewardText;
    engine::Ref<engine::SceneObject> loseMenu;
    engine::Ref<engine::SceneObject> SkeletonHealthBar;
    engine::Ref<engine::UiImage> pirateContent;
    engine::Ref<engine::UiText> coinsText;
    engine::Ref<engine::UiImage> enemyContent;
    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace game
