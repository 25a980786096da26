/*
 * Moves an animated object through its controller's states by turning scaled frame time into steps
 * along the current clip. Each update first takes up a changed controller, then lets one raised
 * trigger switch the state, walks the frame boundaries the time covers while calling their events,
 * and finally shows the sprite it landed on. Events run operations that may call back into the
 * animator, so the walk compares entries_ around each call and stops once a state has been entered
 * anew.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/Operations.h"
#include "engine/core/SceneTree.h"
#include "engine/data/FieldTraits.h"
#include "engine/system/Log.h"

namespace engine {
namespace {
// Frame boundaries are sums of float deltas; a step that lands within this of one has reached it.
constexpr double kBoundarySlack = 1e-6;
// Frames one update may walk; time past them is dropped, as the frame clock drops a stall, so
// no speed or frame rate can hold a frame up. A clip at a sane speed passes a few in 0.1 s.
constexpr int kMostStepsPerUpdate = 64;
}  // namespace

void Animator::Describe(TypeBuilder<Animator>& type) {
    // After gameplay behaviours, so a trigger set in their OnFrame shows in the same frame.
    type.Order(100).Field("controller", &Animator::controller, &Animator::CheckEvents).Field("speed", &Animator::speed);
}

void Animator::CheckEvents() const {
    if (!controller) return;
    for (const State& state : controller->states) {
        if (!state.clip) continue;
        for (const AnimationEvent& event : state.clip->events)
            if (auto missing = MissingOperation(object(), event.operation))
                throw FieldError("the state \"" + state.name + "\" of animator \"" + controller->name + "\", frame " +
                                 std::to_string(event.frame) + ": " + *missing);
    }
}

void Animator::OnCreate() {
    renderer_ = GetComponent<SpriteRenderer>();
    Adopt();
}

void Animator::OnStart() {
    if (!renderer_) renderer_ = GetComponent<SpriteRenderer>();
    Adopt();
}

void Animator::OnFrame() {
    Adopt();
    if (!state_) return;
    double seconds = static_cast<double>(tree().time().delta()) * static_cast<double>(std::max(speed, 0.0f));
    // Paused time holds everything, raised triggers included.
    if (!(seconds > 0.0)) return;
    Advance(seconds);
}

void Animator::Play(std::string_view stateName) {
    // Adopt comes first so the name is looked up in a controller assigned just before this call,
    // and so the next update does not replace the state with that controller's default.
    Adopt();
    if (!playing_) {
        Complain("has no controller to play '" + std::string(stateName) + "'");
        return;
    }
    const State* state = playing_->FindState(stateName);
    if (!state) {
        Complain("controller '" + playing_->name + "' has no state '" + std::string(stateName) + "'");
        return;
    }
    Enter(*state);
}

void Animator::SetTrigger(std::string_view triggerName) {
    if (!IsTriggerSet(triggerName)) triggers_.emplace_back(triggerName);
}

void Animator::ResetTrigger(std::string_view triggerName) {
    std::erase(triggers_, triggerName);
}

bool Animator::IsTriggerSet(std::string_view triggerName) const {
    return std::find(triggers_.begin(), triggers_.end(), triggerName) != triggers_.end();
}

float Animator::normalizedTime() const {
    const AnimationClip* clip = state_ ? state_->clip.get() : nullptr;
    if (!clip || clip->length() <= 0.0f) return 0.0f;
    double frames = static_cast<double>(clip->frames.size());
    // Four frames at 10 per second, 0.05 s into frame 2, give (2 + 0.5) / 4 = 0.625. A held last
    // frame has a full frame's time, so it gives (3 + 1) / 4 = 1.
    double at = (frame_ + frameTime_ * clip->frameRate) / frames;
    return static_cast<float>(std::clamp(at, 0.0, 1.0));
}

void Animator::Adopt() {
    if (controller == playing_) return;
    playing_ = controller;
    // Cleared at once: the old controller may have been freed by the assignment above, and state_
    // pointed into it.
    state_ = nullptr;
    stateName_.clear();
    frame_ = 0;
    frameTime_ = 0.0;
    // A walk under way sees its place gone even when the new controller has no state to enter.
    ++entries_;
    if (!playing_ || playing_->states.empty()) return;
    const State* first = &playing_->states.front();
    if (!playing_->defaultState.empty()) {
        first = playing_->FindState(playing_->defaultState);
        if (!first) {
            Complain("controller '" + playing_->name + "' has no default state '" + playing_->defaultState +
                     "'; starting in '" + playing_->states.front().name + "'");
            first = &playing_->states.front();
        }
    }
    Enter(*first);
}

void Animator::Enter(const State& state) {
    state_ = &state;
    stateName_ = state.name;
    frame_ = 0;
    frameTime_ = 0.0;
    entryPending_ = true;
    holding_ = false;
    ++entries_;
    ShowFrame();
}

void Animator::Advance(double seconds) {
    TakeTransition();
    double remaining = seconds;
    int steps = 0;
    while (state_) {
        // A count rather than a comparison of state_, because an event that restarts the current
        // state leaves the pointer the same.
        const uint64_t entries = entries_;
        if (entryPending_) {
            // Lowered before the call, so an event that enters a state can raise it again for the
            // next update.
            entryPending_ = false;
            FireEvents(0);
            if (entries_ != entries) break;
        }
        const AnimationClip* clip = state_->clip.get();
        if (holding_ || !clip || clip->length() <= 0.0f) break;

        const double frameSeconds = 1.0 / static_cast<double>(clip->frameRate);
        const double left = frameSeconds - frameTime_;
        // With 10 frames per second and 0.25 s from the start of frame 0, two boundaries use 0.1 s
        // each and the last 0.05 s stays in frameTime_ on frame 2.
        if (remaining + kBoundarySlack < left) {
            frameTime_ += remaining;
            break;
        }
        // Steps count across states, so short clips that lead to each other through next cannot
        // keep the walk going forever.
        if (steps++ == kMostStepsPerUpdate) break;
        // The slack lets a step start slightly short of the boundary, which would leave a negative
        // remainder without the clamp.
        remaining = std::max(0.0, remaining - left);
        frameTime_ = 0.0;

        const int lastFrame = static_cast<int>(clip->frames.size()) - 1;
        if (frame_ < lastFrame || clip->loop) {
            frame_ = frame_ < lastFrame ? frame_ + 1 : 0;
            FireEvents(frame_);
            if (entries_ != entries) break;
            continue;
        }
        if (!state_->next.empty()) {
            if (const State* next = playing_->FindState(state_->next)) {
                Enter(*next);  // the rest of the step is spent in the next state
                continue;
            }
            Complain("state '" + state_->name + "' goes on to '" + state_->next + "', which controller '" +
                     playing_->name + "' lacks; holding its last frame");
        }
        // Later updates stop before the timing code until Enter clears this, though triggers are
        // still heeded, and the message above is not logged again each frame.
        holding_ = true;
        frameTime_ = frameSeconds;
        break;
    }
    ShowFrame();
}

// A trigger whose transition does not leave the current state stays raised, and the search goes on
// to later transitions. Once matched it is used up, even when the target state is missing.
void Animator::TakeTransition() {
    for (const auto& transition : playing_->transitions) {
        auto raised = std::find(triggers_.begin(), triggers_.end(), transition.trigger);
        if (raised == triggers_.end()) continue;
        if (!transition.from.empty() &&
            std::find(transition.from.begin(), transition.from.end(), stateName_) == transition.from.end())
            continue;
        triggers_.erase(raised);
        if (const State* to = playing_->FindState(transition.to))
            Enter(*to);
        else
            Complain("trigger '" + transition.trigger + "' leads to '" + transition.to + "', which controller '" +
                     playing_->name + "' lacks");
        return;
    }
}

// Events left on this frame are still called after one of them changes the state; Advance stops
// only when this returns.
void Animator::FireEvents(int frame) {
    // Held here: an event may swap the controller, and with it the clip.
    std::shared_ptr<const AnimationClip> clip = state_->clip;
    if (!clip) return;
    for (const AnimationEvent& event : clip->events)
        if (event.frame == frame) CallOperation(event.operation, frame);
}

void Animator::CallOperation(const std::string& operation, int frame) {
    struct Target {
        Behaviour* behaviour;
        const std::function<void(Component&)>* call;
    };
    // Gathered first: an operation may add components to the object.
    std::vector<Target> targets;
    for (const auto& component : object().components())
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()))
            if (const auto* call = behaviour->type().FindOperation(operation)) targets.push_back({behaviour, call});
    for (const Target& target : targets) (*target.call)(*target.behaviour);

    if (targets.empty() && unhandled_.insert(operation).second)
        Complain("no behaviour has operation '" + operation + "' (state '" + stateName_ + "', frame " +
                 std::to_string(frame) + ")");
}

// With no clip or an empty one, the renderer keeps the sprite it had.
void Animator::ShowFrame() {
    if (!state_ || !state_->clip) return;
    const auto& frames = state_->clip->frames;
    if (frame_ >= static_cast<int>(frames.size())) return;
    if (!renderer_) renderer_ = GetComponent<SpriteRenderer>();
    if (renderer_) renderer_->sprite = frames[frame_];
}

void Animator::Complain(const std::string& what) {
    Log::Write("Animator on '" + object().name() + "': " + what);
}

}  // namespace engine
