#pragma once

#include <string>

namespace engine {

// The language the player's system prefers, as a lower-case code of two or three letters
// ("pt" for pt_BR): the platform's first preferred locale, else the LC_ALL, LC_MESSAGES and
// LANG variables; "en" when none names a language ("C" and "POSIX" do not).
std::string SdlSystemLanguage();

}  // namespace engine
