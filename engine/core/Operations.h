#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/OperationArgument.h"

namespace engine {

class SceneObject;

// The operations that data may call on the object (button bindings, animation events): those
// of its behaviours' types, in component order.
std::vector<std::string> OperationNames(const SceneObject& object);

// Nothing when a behaviour on the object offers the operation for that argument (none: an
// operation without one); otherwise what is wrong, with the close names it has.
std::optional<std::string> MissingOperation(const SceneObject& object, std::string_view operation,
                                            const OperationArgument& argument = {});

// Calls the operation on the first behaviour of the object that offers it for that argument;
// false when none does.
bool CallOperation(SceneObject& object, std::string_view operation, const OperationArgument& argument);

}  // namespace engine
