/*
 * Checks which texts a device language selects, both in LangManager's stat labels and in scene
 * labels carrying SetLanguage. The stats exist in three languages with English as the fallback,
 * while scene labels change for Russian alone. LangManager remembers the first language it reads,
 * so a test must set the device language before anything asks for a text, and must reset the
 * process state to try another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuScene.h"
#include "engine/ui/UiText.h"
#include "game/meta/LangManager.h"

namespace game::testing {
namespace {

// The five stat labels joined as the main menu joins them, in each language.
const std::string kEnglishStats = "Health: \nDamage: \nProtection: \nCritical hit: \nLuck: ";
const std::string kRussianStats = "Здоровье: \nУрон: \nЗащита: \nКритический удар: \nУдача: ";
const std::string kPortugueseStats = "Saúde: \nDano: \nProtecção: \nAcerto crítico: \nSorte: ";

// Adds no separators: the line breaks belong to the labels themselves, as in "\nSorte: " for luck.
std::string StatLabels() {
    std::string joined;
    for (const MutlilanguageString* label :
         {&LangManager::health, &LangManager::damage, &LangManager::protection, &LangManager::critical,
          &LangManager::luck})
        joined += LangManager::getTranslatedText(*label);
    return joined;
}

nlohmann::json Label(const std::string& name, const std::string& text, bool active = true) {
    return {{"name", name},
            {"active", active},
            {"components", {{{"type", "RectTransform"}}, {{"type", "UiText"}, {"text", text}}}}};
}

class LocalisationTest : public MenuScene {
protected:
    // A canvas with a translated label, a label whose Russian text is empty, and a button whose
    // label sits below it, after a hidden one.
    void LoadMenu() {
        nlohmann::json play = Label("PlayLabel", "Play");
        // SetLanguage sits on the button, which has no text of its own, so it has to find a label
        // among the children. Hidden comes first to show that an inactive label is passed over and
        // PlayLabel gets the text.
        nlohmann::json button = {
            {"name", "Button"},
            {"components", {{{"type", "RectTransform"}}, {{"type", "SetLanguage"}, {"russian", "Играть"}}}},
            {"children", {Label("Hidden", "Hidden", false), play}}};
        nlohmann::json settings = Label("Settings", "Settings");
        settings["components"].push_back({{"type", "SetLanguage"}, {"russian", "Настройки"}});
        nlohmann::json blank = Label("Blank", "Blank");
        blank["components"].push_back({{"type", "SetLanguage"}, {"russian", ""}});
        WriteScene("menu", {{{"name", "Canvas"},
                             {"components", {{{"type", "Canvas"}}, {{"type", "RectTransform"}}}},
                             {"children", {settings, blank, button}}}});
        Load("menu");
    }
    std::string Text(const std::string& name) { return Component<engine::UiText>(name).text; }
};

// "uk" and "be" get the Russian stats yet keep the scene labels as written, so the two rules are
// checked apart. "de" and the unknown "xx" both fall back to English.
TEST_F(LocalisationTest, DeviceLanguagesPickTheStatLabelsAndTheSceneLabels) {
    struct Case {
        const char* code;
        const std::string& stats;
        bool russianLabels;  // only an exactly Russian device translates scene labels
    };
    const std::vector<Case> cases = {
        {"ru", kRussianStats, true},      {"uk", kRussianStats, false},   {"be", kRussianStats, false},
        {"pt", kPortugueseStats, false},  {"en", kEnglishStats, false},   {"de", kEnglishStats, false},
        {"xx", kEnglishStats, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Forgets the language of the case before; otherwise "pt" would still give Russian stats.
        // The new code is set before LoadMenu, because loading the scene already reads it.
        ProcessState::Reset();
        LangManager::Bind(&engine.device());
        engine.device().language = c.code;
        LoadMenu();
        EXPECT_EQ(StatLabels(), c.stats);
        EXPECT_EQ(Text("Settings"), c.russianLabels ? "Настройки" : "Settings");
        EXPECT_EQ(Text("PlayLabel"), c.russianLabels ? "Играть" : "Play");
        EXPECT_EQ(Text("Hidden"), "Hidden");
        // An empty Russian text is the text a Russian device shows.
        EXPECT_EQ(Text("Blank"), c.russianLabels ? "" : "Blank");
    }
}

// The first lookup settles on Portuguese, and the later switch to "ru" changes neither the stats
// nor the scene loaded after it. The three texts are passed in the order English, Russian,
// Portuguese.
TEST_F(LocalisationTest, TheLanguageIsReadOncePerProcess) {
    engine.device().language = "pt";
    EXPECT_EQ(LangManager::getTranslatedText("en", "ru", "pt"), "pt");
    engine.device().language = "ru";
    LoadMenu();
    EXPECT_EQ(LangManager::currentLanguage(), engine::SystemLanguage::Portuguese);
    EXPECT_EQ(LangManager::getTranslatedText(LangManager::luck), "\nSorte: ");
    EXPECT_EQ(Text("Settings"), "Settings");
}

// With no device to ask, the manager throws instead of falling back to English, unlike the case of
// an unknown language code.
TEST_F(LocalisationTest, AnUnboundManagerRefusesToGuess) {
    LangManager::Bind(nullptr);
    EXPECT_THROW(LangManager::currentLanguage(), std::logic_error);
}

}  // namespace
}  // namespace game::testing
