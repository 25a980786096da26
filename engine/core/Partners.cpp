/*
 * Checks a component's declared partner needs against the object tree and puts the ones not met
 * into a single message. Each need carries its own type test and its reach, which decides whether
 * the search stays on the object, goes down through children or climbs through parents.
 */
#include "engine/core/Partners.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

bool Carries(const SceneObject& object, const PartnerNeed& need) {
    return std::any_of(object.components().begin(), object.components().end(),
                       [&](const auto& component) { return need.is(*component); });
}

// Depth first, ending at the first match. An inactive child hides its whole subtree, but the
// starting object's own active flag is not looked at.
bool CarriesBelow(const SceneObject& object, const PartnerNeed& need) {
    if (Carries(object, need)) return true;
    return std::any_of(object.children().begin(), object.children().end(), [&](const auto& child) {
        return child->activeSelf() && CarriesBelow(*child, need);
    });
}

bool Found(const SceneObject& object, const PartnerNeed& need) {
    switch (need.reach) {
        case Reach::Object: return Carries(object, need);
        case Reach::ObjectOrBelow: return CarriesBelow(object, need);
        case Reach::ObjectOrAbove:
            // Starts at the object itself and climbs to the root; unlike the search below, it
            // takes inactive objects into account as well.
            for (const SceneObject* at = &object; at; at = at->parent())
                if (Carries(*at, need)) return true;
            return false;
    }
    return false;
}

const char* Where(Reach reach) {
    switch (reach) {
        case Reach::Object: return "on its object";
        case Reach::ObjectOrBelow: return "on its object or below";
        case Reach::ObjectOrAbove: return "on its object or above";
    }
    return "";
}

}  // namespace

std::optional<std::string> MissingPartners(const Component& component) {
    // The map sorts by Reach, so the message lists needs on the object first, then below, then
    // above, whatever order they were declared in.
    std::map<Reach, std::vector<std::string>> missing;
    for (const PartnerNeed& need : component.type().needs)
        if (!Found(component.object(), need)) missing[need.reach].push_back(need.typeName);
    if (missing.empty()) return std::nullopt;
    std::string lacks;
    for (const auto& [reach, names] : missing) {
        std::string list;
        for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
        // Needs A and B on the object and C above it, all missing, give "A, B on its object; and C
        // on its object or above".
        lacks += (lacks.empty() ? "" : "; and ") + list + " " + Where(reach);
    }
    return component.type().name + " on \"" + component.object().name() + "\" needs " + lacks;
}

}  // namespace engine
