#pragma once

#include <functional>
#include <memory>

#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/system/AudioDevice.h"
#include "engine/system/Device.h"

namespace engine {

class AdService;
class DrawTarget;
class GamesService;
class PhysicsWorld;
class PreferencesStore;
class UiSystem;
class WorldRenderer;

// The whole engine: the scene tree with every subsystem plugged into its frame. Physics steps
// in the tree's physics phase, input keeps its per-step and per-frame edges, the UI takes this
// frame's pointers at the start, and each subsystem is reachable from components through
// Subsystem<T>(). Front ends advance it with Frame() and show it with Paint(). Main thread only.
class Engine : public SceneTree {
public:
    Engine();
    ~Engine();

    PhysicsWorld& physics() { return *physics_; }
    Input& input() { return input_; }
    // What the game may ask of the machine; front ends keep its screen size current.
    Device& device() { return device_; }
    // The silent device until a front end sets one; the device must outlive its use.
    AudioDevice& audio() { return *audio_; }
    void SetAudioDevice(AudioDevice* device);
    // Saved progress. A store that keeps nothing (":memory:") until one is set.
    PreferencesStore& prefs() { return *prefs_; }
    void SetPreferences(std::unique_ptr<PreferencesStore> store);
    // The platform's games and advertising services: local ones (kept in the save file, shown
    // as overlays) until others are set. Replace them before any scene uses them.
    GamesService& games() { return *games_; }
    AdService& ads() { return *ads_; }
    void SetGamesService(std::unique_ptr<GamesService> service);
    void SetAdService(std::unique_ptr<AdService> service);
    UiSystem& ui() { return *ui_; }

    // Front ends tell it when the app goes to the background and comes back (a phone's home
    // screen, a minimized window). Going: the sound pauses, then the scene hears it
    // (SceneTree::EnterBackground). Coming back: the sound resumes; the scene is left as its
    // behaviours made it (a level stays on its pause menu). Telling it again changes nothing.
    void SetInBackground(bool background);
    bool inBackground() const { return inBackground_; }
    // Told of each change, as it comes: a recording of the run keeps them. Null: nobody.
    void SetBackgroundWatcher(std::function<void(bool background)> watcher) {
        backgroundWatcher_ = std::move(watcher);
    }

    // The frame as the player sees it: the world through the first camera, the UI on top.
    void Paint(DrawTarget& target);

private:
    std::unique_ptr<PhysicsWorld> physics_;
    Input input_;
    Device device_;
    SilentAudioDevice silentAudio_;
    AudioDevice* audio_ = &silentAudio_;
    std::unique_ptr<PreferencesStore> prefs_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<WorldRenderer> world_;
    std::unique_ptr<GamesService> games_;
    std::unique_ptr<AdService> ads_;
    bool inBackground_ = false;
    std::function<void(bool)> backgroundWatcher_;
};

}  // namespace engine
