/*
 * Turns locale names into a short language code. A name from SDL that gives no code falls through
 * to the environment, and one there that gives none falls through to English.
 */
#include "engine/platform/SdlSystemLanguage.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>

#include "engine/system/SystemLanguage.h"

namespace engine {
namespace {

// The letters that open a locale name, when they make a language code ("C" and "POSIX" do not).
std::optional<std::string> LanguageCode(const char* locale) {
    if (!locale) return std::nullopt;
    std::string code = LanguageLetters(locale);
    if (code.size() < 2 || code.size() > 3) return std::nullopt;
    return code;
}

std::optional<std::string> PreferredLocale() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return std::nullopt;
    std::optional<std::string> code = LanguageCode(locales[0].language);
    // The list is the caller's to free; code holds its own copy.
    SDL_free(locales);
    return code;
}

std::optional<std::string> EnvironmentLocale() {
    // The first variable that is set and not empty decides alone: LC_ALL=C gives no code even when
    // LANG is pt_BR.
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
