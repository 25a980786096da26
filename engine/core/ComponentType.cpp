/*
 * Finds operations and component types by exact name with linear scans, and numbers the classes
 * that code casts to. The registry stores pointers rather than copies, so a type handed to it has
 * to stay alive and in place for as long as it can be looked up, as the statics in TypeOf do.
 */
#include "engine/core/ComponentType.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/ComponentCast.h"
#include "engine/core/SceneObject.h"

namespace engine {

const std::function<void(Component&)>* ComponentType::FindOperation(std::string_view operationName) const {
    for (const auto& [operationOf, operation] : operations)
        if (operationOf == operationName) return &operation;
    return nullptr;
}

const OperationWithArgument* ComponentType::FindOperationWithArgument(std::string_view operationName) const {
    for (const OperationWithArgument& operation : operationsWithArgument)
        if (operation.name == operationName) return &operation;
    return nullptr;
}

// Runs once per class, because CastSlot keeps the result in a static. Slots count from 0 in order
// of first use, so they index castOffsets but mean nothing outside this run.
size_t detail::NewCastSlot() {
    static size_t slots = 0;
    return slots++;
}

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(const ComponentType& type) {
    // Adding the same description again changes nothing; a different one under a known name throws
    // before the list is touched, so Find has one answer per name.
    if (const ComponentType* known = Find(type.name)) {
        if (known == &type) return;
        throw std::logic_error("two component types are named " + type.name);
    }
    types_.push_back(&type);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    for (const ComponentType* type : types_)
        if (type->name == name) return type;
    return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const ComponentType* type : types_) names.push_back(type->name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
