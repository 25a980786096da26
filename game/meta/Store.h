#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/services/AdService.h"

namespace engine {
class SceneTree;
}

namespace game {

// The coin store window of a menu, where a rewarded video watched to the end pays 3 coins.
// The video and its events belong to the whole process: a reward that arrives after the
// player has left the scene that asked for it is paid all the same, and exactly once however
// many videos were asked for.
class Store : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Store";
    static constexpr int kRewardCoins = 3;
    static void Describe(engine::TypeBuilder<Store>& type);

    engine::Ref<engine::SceneObject> store;        // the window
    std::string rewAdID;                           // the configured rewarded-video ad unit
    engine::RewardedVideo* rewardBasedVideo = nullptr;
    engine::Ref<engine::SceneObject> loadingMenu;  // shown for the frame of a request
    engine::Ref<engine::AudioSource> audioSource;  // the click

    // ---- Bound to buttons; showStoreUI is also how the menus open the window for coins short.
    void showStoreUI();
    void closeStoreUI();
    void LookRewardedAd();

    void OnStart() override;

private:
    engine::Routine showLoadingMenu();
    void PlayClick();

    // The service's events, handled for the process rather than for a scene.
    static void OnRAdLoaded(engine::RewardedVideo& video);
    static void HandleRewardBasedVideoRewarded(engine::SceneTree& tree);
    static void AddCoins(engine::SceneTree& tree, int delta);
};

}  // namespace game
