/*
 * Turns the index of an OperationArgument alternative into words for messages: 2 gives "an
 * integer", while 5 and above give the fallback text.
 */
#include "engine/core/OperationArgument.h"

#include <iterator>

#include "engine/core/SceneObject.h"

namespace engine {

const char* ArgumentKindName(std::size_t kind) {
    // Must follow the order of the variant's alternatives; the assertion below compares only the
    // counts.
    static constexpr const char* kNames[] = {"nothing", "true or false", "an integer", "a string", "an object"};
    static_assert(std::size(kNames) == std::variant_size_v<OperationArgument>);
    return kind < std::size(kNames) ? kNames[kind] : "an unknown kind of value";
}

}  // namespace engine
