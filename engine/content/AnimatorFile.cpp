/*
 * Builds an AnimatorController from a JSON document in passes whose order matters. The first pass
 * adds each state with its clip and refuses repeated names; references between states are resolved
 * afterwards, when FindState can see the whole list. Frame names become sprites through the
 * caller's lookup. Anything wrong is thrown as an error at the JSON value that caused it, so no
 * partly built controller is returned.
 */
#include "engine/content/AnimatorFile.h"

#include "engine/data/FieldTraits.h"
#include "engine/data/KnownMembers.h"

namespace engine {
namespace {

bool OptionalBool(const JsonDocument& doc, const nlohmann::json& object, const char* key, bool otherwise) {
    const nlohmann::json* value = doc.OptionalMember(object, key);
    if (!value) return otherwise;
    if (!value->is_boolean()) throw doc.ErrorAt(*value, "expected true or false");
    return value->get<bool>();
}

std::shared_ptr<const AnimationClip> ReadClip(const JsonDocument& doc, const nlohmann::json& state, std::string name,
                                              const SpriteLookup& sprite) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    for (const auto& frame : doc.Array(doc.Member(state, "frames"))) {
        // The lookup knows only a name, so its FieldError is caught here and thrown again with the
        // frame's place in the document.
        try {
            clip->frames.push_back(sprite(doc.String(frame)));
        } catch (const FieldError& error) {
            throw doc.ErrorAt(frame, error.what());
        }
    }
    if (clip->frames.empty()) throw doc.ErrorAt(doc.Member(state, "frames"), "expected at least one frame");
    const auto& rate = doc.Member(state, "frameRate");
    clip->frameRate = static_cast<float>(doc.Number(rate));
    // Tested after the narrowing to float, so a tiny positive double that becomes 0.0f is refused
    // too; the negated comparison also catches NaN.
    if (!(clip->frameRate > 0.0f)) throw doc.ErrorAt(rate, "expected frames a second above 0");
    clip->loop = OptionalBool(doc, state, "loop", true);
    // Events are read after the frames because their range depends on the frame count: with 3
    // frames, 0 to 2 pass and 3 fails. The empty check above keeps size() - 1 from wrapping around
    // in the message.
    if (const nlohmann::json* events = doc.OptionalMember(state, "events")) {
        for (const auto& event : doc.Array(*events)) {
            RequireKnownMembers(doc, event, {"frame", "operation"});
            const auto& frame = doc.Member(event, "frame");
            AnimationEvent read{doc.Integer(frame), doc.String(doc.Member(event, "operation"))};
            if (read.frame < 0 || read.frame >= static_cast<int>(clip->frames.size()))
                throw doc.ErrorAt(frame, "expected a frame from 0 to " + std::to_string(clip->frames.size() - 1));
            clip->events.push_back(std::move(read));
        }
    }
    return clip;
}

// Returns the name only if the controller already holds that state, so a call made before the
// states are filled in would refuse every name.
std::string StateName(const JsonDocument& doc, const AnimatorController& controller, const nlohmann::json& value) {
    std::string name = doc.String(value);
    if (!controller.FindState(name)) throw doc.ErrorAt(value, "no state named \"" + name + "\" in this controller");
    return name;
}

}  // namespace

AnimatorController ReadAnimatorController(const JsonDocument& doc, std::string name, const SpriteLookup& sprite) {
    const nlohmann::json& root = doc.root();
    RequireKnownMembers(doc, root, {"defaultState", "states", "transitions"});
    AnimatorController controller;
    controller.name = std::move(name);

    const auto& states = doc.Array(doc.Member(root, "states"));
    if (states.empty()) throw doc.ErrorAt(states, "expected at least one state");
    for (const auto& state : states) {
        RequireKnownMembers(doc, state, {"name", "frames", "frameRate", "loop", "events", "next"});
        const auto& nameValue = doc.Member(state, "name");
        std::string stateName = doc.String(nameValue);
        // Only the states read so far are searched, so the second of two equal names is the one
        // reported.
        if (controller.FindState(stateName)) throw doc.ErrorAt(nameValue, "a second state named \"" + stateName + "\"");
        auto clip = ReadClip(doc, state, controller.name + "/" + stateName, sprite);
        controller.states.push_back({std::move(stateName), std::move(clip), {}});
    }
    // Names of states are checked once every state is known, so they may point forward.
    for (size_t i = 0; i < states.size(); ++i)
        if (const nlohmann::json* next = doc.OptionalMember(states[i], "next"))
            controller.states[i].next = StateName(doc, controller, *next);
    if (const nlohmann::json* defaultState = doc.OptionalMember(root, "defaultState"))
        controller.defaultState = StateName(doc, controller, *defaultState);

    if (const nlohmann::json* transitions = doc.OptionalMember(root, "transitions")) {
        for (const auto& entry : doc.Array(*transitions)) {
            RequireKnownMembers(doc, entry, {"trigger", "from", "to"});
            AnimatorController::Transition transition;
            transition.trigger = doc.String(doc.Member(entry, "trigger"));
            // An absent "from" and an empty list both leave transition.from empty, which stands
            // for any state.
            if (const nlohmann::json* from = doc.OptionalMember(entry, "from"))
                for (const auto& state : doc.Array(*from)) transition.from.push_back(StateName(doc, controller, state));
            transition.to = StateName(doc, controller, doc.Member(entry, "to"));
            controller.transitions.push_back(std::move(transition));
        }
    }
    return controller;
}

}  // namespace engine
