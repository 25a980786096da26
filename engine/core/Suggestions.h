#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// "; did you mean A, B?" naming up to three known names within two case-blind edits of name,
// or "" when none is close; for messages about a name in data that matches nothing.
std::string Suggestions(std::string_view name, const std::vector<std::string>& known);

}  // namespace engine
