#pragma once

#include <cstddef>
#include <string>
#include <variant>

#include "engine/core/Ref.h"

namespace engine {

class SceneObject;

// The one value a binding may hand the operation it calls (which way a page turns, which stat,
// which address, which window): nothing, a switch, a whole number, a text or an object.
using OperationArgument = std::variant<std::monostate, bool, int, std::string, Ref<SceneObject>>;

// The alternative of OperationArgument that holds a T.
template <class T>
std::size_t ArgumentKind() {
    return OperationArgument(std::in_place_type<T>).index();
}

// For messages: "nothing", "true or false", "an integer", "a string", "an object".
const char* ArgumentKindName(std::size_t kind);

}  // namespace engine
