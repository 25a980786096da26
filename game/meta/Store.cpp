#include "game/meta/Store.h"

#include "engine/data/FieldTraits.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/runtime/Engine.h"
#include "game/meta/MenuManager.h"
#include "game/services/AdIds.h"
#include "game/shared/SavedCoins.h"

namespace game {

void Store::Describe(engine::TypeBuilder<Store>& type) {
    type.Field("store", &Store::store)
        .Field("loadingMenu", &Store::loadingMenu)
        .Operation("showStoreUI", &Store::showStoreUI)
        .Operation("closeStoreUI", &Store::closeStoreUI)
        .Operation("LookRewardedAd", &Store::LookRewardedAd);
}

void Store::OnStart() {
    audioSource = GetComponent<engine::AudioSource>();
    rewAdID = AdIds::rewardedUnit;
    rewardBasedVideo = &Subsystem<engine::AdService>().rewardedVideo();
}

void Store::PlayClick() {
    if (audioSource) audioSource->Play();
}

void Store::showStoreUI() {
    PlayClick();
    if (store) store->SetActive(true);
}

void Store::closeStoreUI() {
    PlayClick();
    if (store) store->SetActive(false);
}

void Store::LookRewardedAd() {
    PlayClick();
    if (!Subsystem<engine::Device>().online) return;
    StartRoutine(showLoadingMenu());
}

engine::Routine Store::showLoadingMenu() {
    if (loadingMenu) loadingMenu->SetActive(true);
    engine::RewardedVideo& video = *rewardBasedVideo;
    video.LoadAd(engine::AdRequest{}, rewAdID);
    // Each slot holds one handler, so setting them on every request still handles each event
    // once. They hold only what outlives every scene.
    engine::SceneTree& sceneTree = tree();
    video.SetLoadedHandler([&video] { OnRAdLoaded(video); });
    video.SetRewardedHandler([&sceneTree] { HandleRewardBasedVideoRewarded(sceneTree); });
    co_await engine::WaitEndOfFrame();
    if (loadingMenu) loadingMenu->SetActive(false);
}

void Store::OnRAdLoaded(engine::RewardedVideo& video) {
    if (video.IsLoaded()) video.Show();
}

void Store::HandleRewardBasedVideoRewarded(engine::SceneTree& tree) {
    AddCoins(tree, kRewardCoins);
    // A player who has just watched for coins looks for them: the main menu shows them at once
    // rather than at its next redraw.
    if (auto* menu = tree.FindFirst<MenuManager>()) menu->RenderCoins();
}

void Store::AddCoins(engine::SceneTree& tree, int delta) {
    AddSavedCoins(tree.Subsystem<engine::PreferencesStore>(), delta);
}

}  // namespace game
