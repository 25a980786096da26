#pragma once

#include <string>
#include <string_view>

namespace engine {

// The languages a device may report, by what the player reads rather than by region:
// pt_BR and pt_PT are both Portuguese.
enum class SystemLanguage {
    Unknown,
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

// The lower-case letters that open a language code or a locale name, before any region, script
// or encoding: "pt_BR.UTF-8" -> "pt".
std::string LanguageLetters(std::string_view code);

// From a language code as a device reports it: "pt", "pt_BR", "pt-BR", "ru.UTF-8" (upper case
// too). A code the list does not know is Unknown.
SystemLanguage SystemLanguageOf(std::string_view code);

}  // namespace engine
