#pragma once

#include <optional>
#include <string_view>

namespace game {

// The whole number a text reads in decimal, all of it (a button's label, the end of a scene's
// name); nothing for a text that is not one: a word, a blank, a fraction, digits past 32 bits.
std::optional<int> WholeNumber(std::string_view text);

}  // namespace game
