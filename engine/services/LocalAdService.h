#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/services/AdService.h"
#include "engine/services/ServiceOverlay.h"
#include "engine/services/ServiceQueue.h"

namespace engine {

class SceneTree;
class UiButton;
class UiText;

// The advertising service without a network: an ad arrives a moment after it is asked for
// while the device is online (offline, loads fail and tell nothing), and shows as a
// full-screen overlay that outlives scene loads. An interstitial can be closed once its close
// button appears; a rewarded video counts down and pays at its end, and closing it early pays
// nothing. One ad is on screen at a time: a show meanwhile is refused and its ad stays loaded.
// Interstitials must not outlive the service that made them.
class LocalAdService final : public AdService {
public:
    static constexpr double kLoadSeconds = 1.0;         // real time, as every time below
    static constexpr double kCloseButtonSeconds = 2.0;  // before an interstitial may be closed
    static constexpr double kRewardedSeconds = 5.0;     // a rewarded video's length

    explicit LocalAdService(SceneTree& tree);
    ~LocalAdService() override;
    LocalAdService(const LocalAdService&) = delete;
    LocalAdService& operator=(const LocalAdService&) = delete;

    // Ads load whether or not this was called, as the platform's do.
    void Initialize(const std::string& applicationId) override;
    std::shared_ptr<Interstitial> CreateInterstitial(const std::string& adUnit) override;
    RewardedVideo& rewardedVideo() override;
    bool FinishShown(bool watch) override;

    bool IsShowing() const { return overlay_ != nullptr; }

private:
    class LocalInterstitial;
    class LocalRewardedVideo;
    enum class Kind { Interstitial, Rewarded };
    // Where an ad is between asking and showing.
    struct AdState {
        bool loading = false;
        bool loaded = false;
    };

    // A load already under way is not asked twice; `arrived` runs when an ad is there.
    void Load(AdState& state, std::function<void()> arrived);
    // Takes a loaded ad off the state and puts it on screen; false when another is showing.
    bool Present(AdState& state, Kind kind);
    void CloseShown(bool watchedToEnd);
    void OnFrameBegin();

    SceneTree& tree_;
    ServiceQueue queue_;
    int hook_ = 0;
    std::unique_ptr<LocalRewardedVideo> rewarded_;
    std::unique_ptr<ServiceOverlay> overlay_;
    Kind shownKind_ = Kind::Interstitial;
    double shownAt_ = 0.0;
    Ref<UiButton> closeButton_;
    Ref<UiText> countdown_;
};

}  // namespace engine
