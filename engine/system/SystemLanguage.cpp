/*
 * Turns a language code or locale name into a SystemLanguage by cutting it down to its leading
 * letters and looking those up in a fixed table. The lookup depends on LanguageLetters for
 * lower-casing, because the table's keys are lower case and compared exactly. Several codes can
 * share one value, so the table answers only from code to language.
 */
#include "engine/system/SystemLanguage.h"

#include <cctype>
#include <utility>

namespace engine {
namespace {

// ISO 639-1 codes, with the retired ones (iw, in) that some systems still report.
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},     {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},      {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},     {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},     {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian}, {"no", SystemLanguage::Norwegian},  {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},  {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},   {"ru", SystemLanguage::Russian},    {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak}, {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},    {"sv", SystemLanguage::Swedish},    {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},    {"uk", SystemLanguage::Ukrainian},  {"vi", SystemLanguage::Vietnamese},
};

}  // namespace

std::string LanguageLetters(std::string_view code) {
    std::string letters;
    for (char c : code) {
        // Whatever is not a letter ends the code, so "pt-BR" and "pt_BR" both stop after "pt"
        // without a list of separators. The cast is needed because isalpha is undefined for
        // negative values other than EOF, which a plain char may hold.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        letters += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Empty when the input is empty or opens with something other than a letter.
    return letters;
}

SystemLanguage SystemLanguageOf(std::string_view code) {
    const std::string language = LanguageLetters(code);
    // All the letters must match, not just the first two: "eng" does not match "en" and ends up
    // Unknown, as do "C" and an empty code.
    for (const auto& [known, value] : kCodes)
        if (known == language) return value;
    return SystemLanguage::Unknown;
}

}  // namespace engine
