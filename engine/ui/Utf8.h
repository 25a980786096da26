#pragma once

#include <string>
#include <string_view>

namespace engine {

// The code points of UTF-8 text; a byte that starts no well-formed sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace engine
