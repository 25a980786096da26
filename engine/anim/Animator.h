#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// Plays a controller's clips on the SpriteRenderer of its own object, in scaled time.
//
// Triggers are flags: SetTrigger raises one, and the animator's next update hands it to the
// first transition (in controller order) that leaves the current state; it stays raised until
// some transition takes it or ResetTrigger lowers it. One transition is taken per update.
// A transition to the current state restarts it.
//
// Frame events are called during the animator's update, each time playback reaches their
// frame: frame 0 on entering a state and on every pass of a looping clip. A long frame walks
// every frame it passes, in order, up to 64 an update (the rest of its time is dropped). An
// event that changes the state ends that update's walk.
class Animator : public Behaviour {
public:
    static constexpr const char* kTypeName = "Animator";
    static void Describe(TypeBuilder<Animator>& type);

    std::shared_ptr<const AnimatorController> controller;
    // Multiplies scaled time; 0 or less holds the animation.
    float speed = 1.0f;

    // Enters the state at frame 0 at once (restarting it if current) and shows its first
    // sprite; its frame-0 events fire at the next update. An unknown name logs a line and
    // changes nothing.
    void Play(std::string_view stateName);
    void SetTrigger(std::string_view triggerName);
    void ResetTrigger(std::string_view triggerName);
    bool IsTriggerSet(std::string_view triggerName) const;

    // Empty before a controller has been taken up.
    const std::string& currentState() const { return stateName_; }
    bool IsInState(std::string_view stateName) const { return state_ && stateName_ == stateName; }
    int currentFrame() const { return frame_; }
    // How far through one pass of the current clip, 0..1.
    float normalizedTime() const;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    using State = AnimatorController::State;

    // Once its file is built: every event of the controller names an operation of a behaviour
    // on this object.
    void CheckEvents() const;

    // Takes up a controller newly set (or swapped) in its default state.
    void Adopt();
    void Enter(const State& state);
    void Advance(double seconds);
    void TakeTransition();
    void FireEvents(int frame);
    void CallOperation(const std::string& operation, int frame);
    void ShowFrame();
    void Complain(const std::string& what);

    // Keeps the controller in use alive while state_ points into it.
    std::shared_ptr<const AnimatorController> playing_;
    const State* state_ = nullptr;
    std::string stateName_;
    int frame_ = 0;
    double frameTime_ = 0.0;     // seconds into frame_
    bool entryPending_ = false;  // frame 0's events have yet to fire
    bool holding_ = false;       // a non-looping clip ended with nowhere to go
    uint64_t entries_ = 0;       // counts state entries and controller swaps, so a walk sees an event change them
    std::vector<std::string> triggers_;
    std::set<std::string, std::less<>> unhandled_;  // operations already reported as unhandled
    Ref<SpriteRenderer> renderer_;
};

}  // namespace engine
