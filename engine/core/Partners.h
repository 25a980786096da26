#pragma once

#include <optional>
#include <string>

namespace engine {

class Component;

// Nothing when every partner the component's type needs (TypeBuilder::Needs) is where it
// looks for it; otherwise what its object lacks, naming the object.
std::optional<std::string> MissingPartners(const Component& component);

}  // namespace engine
