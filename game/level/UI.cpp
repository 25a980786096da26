/*
 * Shows a level's state on its HUD and turns button presses into actions on the pirate, the clock
 * and the loaded scene. Other game code pushes values in through the Set and Show methods, while
 * the buttons reach the operations registered in Describe. A pause changes the time scale shared
 * by the whole scene tree, so the buttons that leave or restart a level set it back to 1
 * themselves. Widgets are optional: an empty reference is skipped.
 */
#include "game/level/UI.h"

#include <string>

#include "engine/data/FieldTraits.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Log.h"
#include "game/level/LevelController.h"
#include "game/level/ResourceHolder.h"
#include "game/pirate/InputSystem.h"
#include "game/pirate/Pirate.h"
#include "game/pirate/PirateHandle.h"
#include "game/services/Ads.h"

namespace game {

void UI::Describe(engine::TypeBuilder<UI>& type) {
    type.Field("shipLevelHandle", &UI::shipLevelHandle)
        .Field("platformerLevelHandle", &UI::platformerLevelHandle)
        .Field("winMenu", &UI::winMenu)
        .Field("victoryRewardText", &UI::victoryRewardText)
        .Field("pauseMenu", &UI::pauseMenu)
        .Field("loseMenu", &UI::loseMenu)
        .Field("tutorial", &UI::tutorial)
        .Field("pausesInBackground", &UI::pausesInBackground)
        .Field("SkeletonHealthBar", &UI::SkeletonHealthBar)
        .Field("pirateContent", &UI::pirateContent)
        .Field("coinsText", &UI::coinsText)
        .Field("enemyContent", &UI::enemyContent)
        .Operation("HideSkeletonHealthbar", &UI::HideSkeletonHealthbar)
        .Operation("ShowLoseMenu", &UI::ShowLoseMenu)
        .Operation("JumpButtonUI", &UI::JumpButtonUI)
        .Operation("AttacktButtonUI", &UI::AttacktButtonUI)
        .Operation("LeftUIPointerDown", &UI::LeftUIPointerDown)
        .Operation("LeftUIPointerUp", &UI::LeftUIPointerUp)
        .Operation("RightUIPointerDown", &UI::RightUIPointerDown)
        .Operation("RightUIPointerUp", &UI::RightUIPointerUp)
        .Operation("PauseButtonUI", &UI::PauseButtonUI)
        .Operation("ExitButtonUI", &UI::ExitButtonUI)
        .Operation("RestartButtonUI", &UI::RestartButtonUI)
        .Operation("NextLevelButtonUI", &UI::NextLevelButtonUI)
        .Operation("CloseTutorialUI", &UI::CloseTutorialUI);
}

namespace {

// Skips an empty reference, so a scene may leave out a menu or a set of controls.
void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// A missing object counts as not shown, which lets OnEnterBackground ask about menus the scene may
// not have.
bool Shown(const engine::Ref<engine::SceneObject>& object) { return object && object->activeSelf(); }

}  // namespace

// Neither set of controls is switched on when the scene has no LevelController. Every mode other
// than Platformer gets the ship controls.
void UI::OnStart() {
    audioSource = GetComponent<engine::AudioSource>();
    auto* level = tree().FindFirst<LevelController>();
    if (!level) return;
    if (level->gameMode == GameMode::Platformer) {
        Show(platformerLevelHandle, true);
    } else {
        engine::Log::Write("ship");
        Show(shipLevelHandle, true);
    }
}

void UI::PlayClick() {
    if (audioSource) audioSource->Play();
}

void UI::SetPirateHealtbarValue(float value) {
    // The bar draws what is left while the caller passes what is lost: 0.25 missing fills 0.75 of
    // it.
    if (pirateContent) pirateContent->fillAmount = 1.0f - value;
}

void UI::ShowCoins(int coins) {
    if (coinsText) coinsText->SetText(std::to_string(coins));
}

void UI::ShowSkeletonHealthbar(float health) {
    // Unlike the pirate's bar, this value is already the remaining fraction and goes in unchanged.
    // The fill is set before the bar is switched on.
    if (enemyContent) enemyContent->fillAmount = health;
    Show(SkeletonHealthBar, true);
}

void UI::HideSkeletonHealthbar() { Show(SkeletonHealthBar, false); }

void UI::ShowWinMenu(int reward) {
    Show(winMenu, true);
    if (victoryRewardText) victoryRewardText->SetText(std::to_string(reward));
}

void UI::ShowLoseMenu() { Show(loseMenu, true); }

void UI::JumpButtonUI() {
    // The pirate is looked up on each press, because the shared reference reads empty once a level
    // has ended; the press then does nothing.
    if (Pirate* pirate = ResourceHolder::pirate.Get()) pirate->inputSystem->Jump();
}

void UI::AttacktButtonUI() {
    if (Pirate* pirate = ResourceHolder::pirate.Get()) pirate->ClickHit();
}

// These four overwrite one shared run value. Nothing here repeats while a button is held: the
// value written on press stands until something writes another.
void UI::LeftUIPointerDown() { PirateHandle::horizontal = -1.0f; }
void UI::LeftUIPointerUp() { PirateHandle::horizontal = 0.0f; }
void UI::RightUIPointerDown() { PirateHandle::horizontal = 1.0f; }
void UI::RightUIPointerUp() { PirateHandle::horizontal = 0.0f; }

// The click sounds even when TogglePause refuses because the pirate is dead.
void UI::PauseButtonUI() {
    PlayClick();
    TogglePause();
}

void UI::TogglePause() {
    // A fallen pirate's level stays still: the toggle would set it running under the lose menu.
    if (const Pirate* pirate = ResourceHolder::pirate.Get(); pirate && pirate->state == State::dead) return;
    // The menu and the clock flip separately, so they agree only while both start in step: menu
    // hidden at scale 1, or shown at scale 0. Without a pause menu the clock still flips.
    if (pauseMenu) pauseMenu->SetActive(!pauseMenu->activeSelf());
    engine::Time& time = tree().time();
    // Swaps 1 and 0. It works as a toggle for these two values only: a scale of 0.25 would become
    // 0.75 instead of stopping.
    time.SetTimeScale(1.0f - time.timeScale());
}

void UI::OnEnterBackground() {
    // Only ever opens it: a paused level stays paused, and a level that has ended keeps its
    // menu alone (a lost one is already still). No click: nobody is there to hear it.
    if (!pausesInBackground || !pauseMenu || Shown(pauseMenu) || Shown(winMenu) || Shown(loseMenu)) return;
    TogglePause();
}

void UI::ExitButtonUI() {
    PlayClick();
    tree().LoadScene("main");
    // The level may be left while paused or lost, with time standing still, so the scale is put
    // back for the menu scene.
    tree().time().SetTimeScale(1.0f);
}

void UI::RestartButtonUI() {
    tree().time().SetTimeScale(1.0f);
    PlayClick();
    tree().LoadScene(tree().activeSceneName());
    // Only a draw of 1 goes on to the ad. The reload has been requested by then, so the restart
    // does not depend on the ad, nor on the scene having an Ads component.
    if (tree().random().Range(0, 3) != 1) return;
    if (auto* ads = tree().FindFirst<Ads>()) ads->ShowAd();
}

void UI::NextLevelButtonUI() {
    tree().time().SetTimeScale(1.0f);
    auto* level = tree().FindFirst<LevelController>();
    if (!level) return;
    const int number = level->currentLevel;
    // The last level has no successor and leads to the main menu; below it, a current level of 4
    // loads "map5".
    tree().LoadScene(number == LevelController::LevelsCount ? std::string("main") : "map" + std::to_string(number + 1));
}

void UI::CloseTutorialUI() {
    PlayClick();
    Show(tutorial, false);
}

}  // namespace game
