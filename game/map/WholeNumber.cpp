/*
 * Parses with std::from_chars and requires it to use up the whole text: "12a", " 3" and "+3" give
 * nothing, while "-3" gives -3.
 */
#include "game/map/WholeNumber.h"

#include <charconv>
#include <system_error>

namespace game {

std::optional<int> WholeNumber(std::string_view text) {
    int number = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop != end) return std::nullopt;
    return number;
}

}  // namespace game
