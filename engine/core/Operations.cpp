#include "engine/core/Operations.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Suggestions.h"

namespace engine {

std::vector<std::string> OperationNames(const SceneObject& object) {
    std::vector<std::string> names;
    for (const auto& component : object.components()) {
        if (!dynamic_cast<const Behaviour*>(component.get())) continue;
        for (const auto& [name, call] : component->type().operations)
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return names;
}

std::optional<std::string> MissingOperation(const SceneObject& object, std::string_view operation) {
    std::vector<std::string> names = OperationNames(object);
    if (std::find(names.begin(), names.end(), operation) != names.end()) return std::nullopt;
    return "no behaviour on \"" + object.name() + "\" has the operation \"" + std::string(operation) + "\"" +
           Suggestions(operation, names);
}

}  // namespace engine
