/*
 * Plays the part of an ad network inside the game, driven by one frame hook. LoadAd goes through
 * Load, which queues the answer; OnFrameBegin runs the queue, and the answer marks the ad loaded
 * and calls the game's handler. Show goes through Present, which opens the overlay, and from then
 * on OnFrameBegin times it by real time. The close button, the end of a rewarded video and
 * FinishShown all lead to CloseShown, which drops the overlay and lets a rewarded video queue its
 * handlers. Both kinds of ad share the one overlay, so shownKind_ and shownAt_ describe whichever
 * is up.
 */
#include "engine/services/LocalAdService.h"

#include <cmath>

#include "engine/core/SceneTree.h"
#include "engine/system/Device.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"

namespace engine {
namespace {

// Sixtieths of a second summed up drift a little; two seconds must still mean 120 frames.
constexpr double kClockSlack = 1e-6;

constexpr float kTitleTop = 220.0f;
constexpr int kTitleSize = 44;
constexpr float kCountdownTop = 320.0f;
constexpr int kCountdownSize = 32;
constexpr Vec2 kTopRight{1.0f, 1.0f};
// Measured from the top right corner with y up, so both parts are negative to move the button left
// and down into the screen.
constexpr Vec2 kCloseInset{-20.0f, -20.0f};

// Rounds up, so 4.2 seconds left reads 5 and 0.8 reads 1; OnFrameBegin closes the video before a 0
// could show.
std::string CountdownText(double secondsLeft) {
    return "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft)));
}

// A handler may replace itself while it runs: call a copy.
template <class Handler, class... Args>
void Call(const Handler& slot, Args&... args) {
    Handler handler = slot;
    if (handler) handler(args...);
}

}  // namespace

// Must be owned by a shared_ptr, as CreateInterstitial makes it, or shared_from_this throws.
// Load's queued call holds state_ by reference, and the captured self keeps that reference valid.
class LocalAdService::LocalInterstitial final : public Interstitial,
                                                 public std::enable_shared_from_this<LocalInterstitial> {
public:
    explicit LocalInterstitial(LocalAdService& service) : service_(service) {}

    void LoadAd(const AdRequest&) override {
        service_.Notify("interstitial_load");
        // The answer keeps the ad alive: the game may have dropped it for a newer one by then.
        service_.Load(state_, [self = shared_from_this()] { Call(self->loaded_, *self); });
    }
    bool IsLoaded() const override { return state_.loaded; }
    void Show() override { service_.Present(state_, Kind::Interstitial); }
    void SetLoadedHandler(LoadedHandler handler) override { loaded_ = std::move(handler); }

private:
    LocalAdService& service_;
    AdState state_;
    LoadedHandler loaded_;
};

// Owned by the service and so able to capture a plain this: the queue runs only from the service's
// own hook, which is removed before this object goes.
class LocalAdService::LocalRewardedVideo final : public RewardedVideo {
public:
    explicit LocalRewardedVideo(LocalAdService& service) : service_(service) {}

    void LoadAd(const AdRequest&, const std::string&) override {
        service_.Notify("rewarded_load");
        service_.Load(state_, [this] {
            service_.Notify("rewarded_loaded");
            Call(loaded_);
        });
    }
    bool IsLoaded() const override { return state_.loaded; }
    void Show() override { service_.Present(state_, Kind::Rewarded); }
    void SetLoadedHandler(Handler handler) override { loaded_ = std::move(handler); }
    void SetRewardedHandler(Handler handler) override { rewarded_ = std::move(handler); }
    void SetClosedHandler(Handler handler) override { closed_ = std::move(handler); }

    // Told from the screen; the game hears of it at the next turn of the queue.
    void Ended(bool watchedToEnd) {
        // Posted ahead of the closed call: the queue breaks ties by posting order, so the game
        // hears of the reward first.
        if (watchedToEnd) {
            service_.Notify("rewarded_reward");
            service_.queue_.Post(0.0, [this] { Call(rewarded_); });
        }
        service_.queue_.Post(0.0, [this] { Call(closed_); });
    }

private:
    LocalAdService& service_;
    AdState state_;
    Handler loaded_;
    Handler rewarded_;
    Handler closed_;
};

LocalAdService::LocalAdService(SceneTree& tree)
    : tree_(tree), queue_(tree.time()), rewarded_(std::make_unique<LocalRewardedVideo>(*this)) {
    hook_ = tree_.AddHook(FramePhase::Begin, [this] { OnFrameBegin(); });
}

LocalAdService::~LocalAdService() { tree_.RemoveHook(hook_); }

void LocalAdService::Initialize(const std::string&) { Notify("init"); }

std::shared_ptr<Interstitial> LocalAdService::CreateInterstitial(const std::string&) {
    return std::make_shared<LocalInterstitial>(*this);
}

RewardedVideo& LocalAdService::rewardedVideo() { return *rewarded_; }

void LocalAdService::Load(AdState& state, std::function<void()> arrived) {
    if (state.loading) return;
    state.loading = true;
    // An ad already here is announced again at once; a new one takes a moment, and the
    // network is asked when it would arrive.
    queue_.Post(state.loaded ? 0.0 : kLoadSeconds, [this, &state, arrived = std::move(arrived)] {
        // Cleared even when the load then fails offline, so a later LoadAd can try again.
        state.loading = false;
        if (!state.loaded && !tree_.Subsystem<Device>().online) return;
        state.loaded = true;
        arrived();
    });
}

bool LocalAdService::Present(AdState& state, Kind kind) {
    if (!state.loaded || overlay_) return false;
    // Showing spends the ad: it has to be loaded again before the next Show.
    state.loaded = false;
    shownKind_ = kind;
    shownAt_ = tree_.time().realTime();
    const bool rewarded = kind == Kind::Rewarded;
    overlay_ = std::make_unique<ServiceOverlay>(tree_, rewarded ? "RewardedVideo" : "Interstitial",
                                                ServiceOverlay::kAdsSortingOrder);
    overlay_->AddText("Title", rewarded ? "Rewarded video" : "Advertisement", kTitleTop, kTitleSize);
    UiButton& close = overlay_->AddButton("AdClose", rewarded ? "Close" : "X", kTopRight, kCloseInset,
                                          [this] { CloseShown(false); });
    closeButton_ = Ref<UiButton>(close);
    if (rewarded)
        countdown_ = Ref<UiText>(
            overlay_->AddText("Countdown", CountdownText(kRewardedSeconds), kCountdownTop, kCountdownSize));
    else
        close.object().SetActive(false);
    Notify(rewarded ? "rewarded_show" : "interstitial_show");
    return true;
}

void LocalAdService::CloseShown(bool watchedToEnd) {
    overlay_.reset();
    const bool rewarded = shownKind_ == Kind::Rewarded;
    if (rewarded) rewarded_->Ended(watchedToEnd);
    Notify("closed");
}

// Ends the ad without regard to its timers; watch matters just for a rewarded video, where true
// pays.
bool LocalAdService::FinishShown(bool watch) {
    if (!overlay_) return false;
    CloseShown(watch);
    return true;
}

void LocalAdService::OnFrameBegin() {
    // Answers run first, so an ad that a handler shows here is timed from this same frame.
    queue_.RunDue();
    if (!overlay_) return;
    const double elapsed = tree_.time().realTime() - shownAt_ + kClockSlack;
    if (shownKind_ == Kind::Interstitial) {
        if (elapsed >= kCloseButtonSeconds && closeButton_) closeButton_->object().SetActive(true);
        return;
    }
    if (elapsed >= kRewardedSeconds) return CloseShown(true);
    if (countdown_) countdown_->SetText(CountdownText(kRewardedSeconds - elapsed));
}

}  // namespace engine
