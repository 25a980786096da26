#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

// The states an animator moves between and the triggers that move it. Shared and immutable
// once loaded; each Animator keeps its own place in it.
struct AnimatorController {
    static constexpr const char* kAssetKind = "animator";

    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        // Entered when a non-looping clip ends; empty = hold the last frame.
        std::string next;
    };
    struct Transition {
        std::string trigger;
        std::vector<std::string> from;  // empty = from any state
        std::string to;
    };

    std::string name;
    std::vector<State> states;
    std::vector<Transition> transitions;  // the first that matches wins
    std::string defaultState;             // empty = the first state

    // Null when no state has that name.
    const State* FindState(std::string_view stateName) const {
        for (const State& state : states)
            if (state.name == stateName) return &state;
        return nullptr;
    }
};

}  // namespace engine
