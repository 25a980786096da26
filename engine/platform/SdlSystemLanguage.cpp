#include "engine/platform/SdlSystemLanguage.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <optional>

namespace engine {
namespace {

// The letters that open a locale name ("pt_BR.UTF-8" -> "pt"), when they make a language code.
std::optional<std::string> LanguageCode(const char* locale) {
    if (!locale) return std::nullopt;
    std::string code;
    for (const char* c = locale; std::isalpha(static_cast<unsigned char>(*c)); ++c)
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    if (code.size() < 2 || code.size() > 3 || code == "posix") return std::nullopt;
    return code;
}

std::optional<std::string> PreferredLocale() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return std::nullopt;
    std::optional<std::string> code = LanguageCode(locales[0].language);
    SDL_free(locales);
    return code;
}

std::optional<std::string> EnvironmentLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return LanguageCode(value);
    }
    return std::nullopt;
}

}  // namespace

std::string SdlSystemLanguage() {
    if (auto code = PreferredLocale()) return *code;
    return EnvironmentLocale().value_or("en");
}

}  // namespace engine
