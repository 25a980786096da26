#include "game/level/LevelController.h"

#include <cmath>
#include <cstdint>

#include "engine/data/FieldTraits.h"
#include "engine/physics/Body.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/runtime/Engine.h"
#include "engine/services/GamesService.h"
#include "engine/system/Log.h"
#include "game/enemies/Spawner.h"
#include "game/level/ResourceHolder.h"
#include "game/level/UI.h"
#include "game/pirate/Pirate.h"
#include "game/services/Ads.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPS.h"
#include "game/shared/SavedKeys.h"
#include "game/shared/SavedTotal.h"
#include "game/world/Parallax.h"
#include "game/world/Water2DScript.h"

namespace game {

void LevelController::Describe(engine::TypeBuilder<LevelController>& type) {
    type.Order(kCreationOrder)
        .Field("gameMode", &LevelController::gameMode)
        .Field("currentLevel", &LevelController::currentLevel);
}

void LevelController::SetCash(int value) {
    Subsystem<engine::PreferencesStore>().SetInt(SavedKeys::kCash, value);
    Cash = value;
}

void LevelController::SetCountUnlockedLevels(int value) {
    CountUnlockedLevels = value;
    Subsystem<engine::PreferencesStore>().SetInt(SavedKeys::kCountUnlockedLevels, value);
}

void LevelController::OnCreate() {
    gameMode = tree().FindFirst<Parallax>() ? GameMode::Platformer : GameMode::Ship;
    engine::Log::Write(gameMode == GameMode::Platformer ? "Platformer" : "Ship");
}

void LevelController::OnStart() {
    SetGravity();
    ui = tree().FindFirst<UI>();
    ResourceHolder::FindResources(tree());
    LoadSavedProgress();
    ads = tree().FindFirst<Ads>();
    if (auto* surface = tree().FindFirst<Water2DScript>()) surface->object().SetActive(false);
}

void LevelController::LoadSavedProgress() {
    engine::PreferencesStore& prefs = Subsystem<engine::PreferencesStore>();
    Cash = PlayableTotal(prefs.GetInt(SavedKeys::kCash));
    CountUnlockedLevels = SavedUnlockedLevels(prefs);
    // A fresh install gets its zeros; a saved value stays as stored, even one play cannot reach.
    for (const char* key : {SavedKeys::kCash, SavedKeys::kCountUnlockedLevels})
        if (!prefs.HasKey(key)) prefs.SetInt(key, 0);
}

void LevelController::SetGravity() {
    const float scale = gameMode == GameMode::Ship ? 0.0f : 1.0f;
    for (engine::Body* body : tree().FindAll<engine::Body>()) body->SetGravityScale(scale);
}

int LevelController::GetCurrentSceneNumber() const {
    const std::string& name = tree().activeSceneName();
    // Wraps like a 32-bit integer: a long name must not overflow into undefined behaviour.
    uint32_t number = 0;
    for (size_t i = 3; i < name.size(); ++i)
        number = number * 10u + static_cast<uint32_t>(static_cast<int>(name[i]) - '0');
    return static_cast<int>(number);
}

void LevelController::Victory() {
    // One pay-out per visit: walking out of the finish zone and back in would farm coins.
    if (won_ || !ResourceHolder::pirate) return;
    won_ = true;
    if (ads && tree().random().Range(0, 2) == 1) ads->ShowAd();
    currentLevel = GetCurrentSceneNumber();
    Pirate& pirate = *ResourceHolder::pirate;
    if (currentLevel == CountUnlockedLevels) {
        SetCountUnlockedLevels(currentLevel + 1);
        IncLeaderboardLevels();
        GPS::incAchice(GPGSIds::achievement_captain_morgan, pirate.cash());
    } else {
        // A replayed (or skipped-ahead) level pays only the square root of what was collected.
        pirate.SetCash(static_cast<int>(std::floor(std::sqrt(static_cast<float>(pirate.cash())))));
    }
    SetCash(AddToTotal(cash(), pirate.cash()));
    if (ui) ui->ShowWinMenu(pirate.cash());
}

void LevelController::Lose() {
    if (ads && tree().random().Range(0, 2) >= 1) ads->ShowAd();
    // An arena has no losing end: it pays a coin a wave, and the win menu shows the saved total
    // the payout went into.
    if (Spawner* arena = tree().FindFirst<Spawner>()) {
        SetCash(AddToTotal(cash(), arena->End()));
        if (ui) ui->ShowWinMenu(cash());
    } else if (ui) {
        ui->ShowLoseMenu();
    }
}

void LevelController::IncLeaderboardLevels() {
    Subsystem<engine::GamesService>().ReportScore(GPGSIds::leaderboard_discoverers, countUnlockedLevels(), {});
}

}  // namespace game
