/*
 * Lets data call operations by name on an object's behaviours. MissingOperation checks a binding
 * and words the error, while CallOperation finds the behaviour and runs the operation. Both match
 * the name together with the kind of argument, compared as an index into OperationArgument, where
 * index 0 stands for an operation without one.
 */
#include "engine/core/Operations.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Suggestions.h"

namespace engine {
namespace {

// The kind of argument the type's operation of that name takes, if it has one.
std::optional<std::size_t> KindTaken(const ComponentType& type, std::string_view operation) {
    if (type.FindOperation(operation)) return ArgumentKind<std::monostate>();
    if (const auto* taking = type.FindOperationWithArgument(operation)) return taking->takes;
    return std::nullopt;
}

template <class Visit>
void ForEachBehaviour(const SceneObject& object, Visit&& visit) {
    // Components that are not behaviours are passed over, so operations their types may register
    // can't be reached from data.
    for (const auto& component : object.components())
        if (dynamic_cast<const Behaviour*>(component.get())) visit(*component);
}

}  // namespace

// Names come in component order, and for each type those without an argument first. A name offered
// by several behaviours, or in both forms, is listed once.
std::vector<std::string> OperationNames(const SceneObject& object) {
    std::vector<std::string> names;
    auto add = [&names](const std::string& name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    ForEachBehaviour(object, [&](const Component& behaviour) {
        for (const auto& [name, call] : behaviour.type().operations) add(name);
        for (const OperationWithArgument& operation : behaviour.type().operationsWithArgument) add(operation.name);
    });
    return names;
}

std::optional<std::string> MissingOperation(const SceneObject& object, std::string_view operation,
                                            const OperationArgument& argument) {
    bool offered = false;
    std::optional<std::size_t> otherKind;
    ForEachBehaviour(object, [&](const Component& behaviour) {
        const std::optional<std::size_t> takes = KindTaken(behaviour.type(), operation);
        // An empty optional equals no index, so a behaviour lacking the name matches neither
        // branch. The first differing kind is kept for the message, but a later behaviour that
        // does fit still makes the binding valid.
        if (takes == argument.index()) offered = true;
        else if (takes && !otherKind) otherKind = takes;
    });
    if (offered) return std::nullopt;
    if (!otherKind)
        return "no behaviour on \"" + object.name() + "\" has the operation \"" + std::string(operation) + "\"" +
               Suggestions(operation, OperationNames(object));
    // An int given to an operation that takes a string, for example, ends in: takes a string as
    // its "argument", not an integer.
    return "the operation \"" + std::string(operation) + "\" on \"" + object.name() + "\" takes " +
           ArgumentKindName(*otherKind) + " as its \"argument\", not " + ArgumentKindName(argument.index());
}

// Neither the object's nor the behaviour's active state is consulted here; a caller that cares has
// to check first.
bool CallOperation(SceneObject& object, std::string_view operation, const OperationArgument& argument) {
    for (const auto& component : object.components()) {
        if (!dynamic_cast<Behaviour*>(component.get())) continue;
        const ComponentType& type = component->type();
        if (std::holds_alternative<std::monostate>(argument)) {
            if (const auto* call = type.FindOperation(operation)) {
                (*call)(*component);
                // Leaving at once keeps the call to one behaviour, and the loop never resumes over
                // a component list that the operation may have changed.
                return true;
            }
        } else if (const auto* taking = type.FindOperationWithArgument(operation);
                   taking && taking->takes == argument.index()) {
            // The kinds were compared just above, so the std::get inside the stored call finds the
            // alternative it expects.
            taking->call(*component, argument);
            return true;
        }
    }
    return false;
}

}  // namespace engine
