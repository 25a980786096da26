#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

// The operations that data may call on the object (button bindings, animation events): those
// of its behaviours' types, in component order.
std::vector<std::string> OperationNames(const SceneObject& object);

// Nothing when a behaviour on the object offers the operation; otherwise what is wrong, with
// the close names it has.
std::optional<std::string> MissingOperation(const SceneObject& object, std::string_view operation);

}  // namespace engine
