#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

// What the game asks an ad for. Its requests carry no keywords, targeting or extras.
struct AdRequest {};

// Handlers of ad events are kept by the service and may run after the scene that set them is
// gone: they must hold nothing of a scene but Refs, checked before use (or only what outlives
// every scene, like the Engine). Each handler slot holds one handler; setting it again
// replaces it, so every event is handled exactly once however often it was set.

// A full-screen advertisement between screens, for one ad unit.
class Interstitial {
public:
    using LoadedHandler = std::function<void(Interstitial& loaded)>;

    virtual ~Interstitial() = default;

    // Returns at once; the loaded event follows when an ad has arrived. A failed load tells nothing.
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows a loaded ad over the game, once; nothing when none is loaded.
    virtual void Show() = 0;
    virtual void SetLoadedHandler(LoadedHandler handler) = 0;
};

// The one rewarded-video object of the process: a video that pays when watched to the end.
class RewardedVideo {
public:
    using Handler = std::function<void()>;

    virtual ~RewardedVideo() = default;

    virtual void LoadAd(const AdRequest& request, const std::string& adUnit) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void SetLoadedHandler(Handler handler) = 0;
    // Only a video watched to the end earns the reward; it comes before the closed event.
    virtual void SetRewardedHandler(Handler handler) = 0;
    virtual void SetClosedHandler(Handler handler) = 0;
};

// Interstitials and rewarded videos. Requests return at once; events come later on the main
// thread, from a frame phase. A networked service can take the local one's place
// (Engine::SetAdService).
class AdService {
public:
    // Told of what happens (the event trace listens): init, interstitial_load,
    // interstitial_show, rewarded_load, rewarded_loaded, rewarded_show, rewarded_reward, closed.
    using EventListener = std::function<void(const std::string& op)>;

    virtual ~AdService() = default;

    virtual void Initialize(const std::string& applicationId) = 0;
    virtual std::shared_ptr<Interstitial> CreateInterstitial(const std::string& adUnit) = 0;
    virtual RewardedVideo& rewardedVideo() = 0;
    // For scripted play: watches what is on screen to the end (a rewarded video pays) or closes
    // it (it pays nothing). False when nothing is on screen.
    virtual bool FinishShown(bool watch) = 0;

    void SetEventListener(EventListener listener) { listener_ = std::move(listener); }

protected:
    void Notify(const std::string& op) const {
        if (listener_) listener_(op);
    }

private:
    EventListener listener_;
};

}  // namespace engine
