/*
 * Picks the text for the player's language. The first query copies the bound device's language
 * into process state and later queries return that copy, so binding another device afterwards does
 * not change it.
 */
#include "game/meta/LangManager.h"

#include <stdexcept>

#include "engine/system/Device.h"

namespace game {

void LangManager::Bind(const engine::Device* device) { device_ = device; }

engine::SystemLanguage LangManager::currentLanguage() {
    if (!language_) {
        if (!device_) throw std::logic_error("LangManager is not bound to a device: call LangManager::Bind first");
        language_ = device_->systemLanguage();
    }
    return *language_;
}

// The result refers to one of the three arguments, not to a copy, so it must not outlive them:
// temporaries passed here die with the full expression.
const std::string& LangManager::getTranslatedText(const std::string& english, const std::string& russian,
                                                  const std::string& portuguese) {
    switch (currentLanguage()) {
        case engine::SystemLanguage::Russian:
        case engine::SystemLanguage::Belarusian:
        case engine::SystemLanguage::Ukrainian:
            return russian;
        case engine::SystemLanguage::Portuguese:
            return portuguese;
        default:
            return english;
    }
}

const std::string& LangManager::getTranslatedText(const MutlilanguageString& stringName) {
    return getTranslatedText(stringName.english, stringName.russian, stringName.portuguese);
}

}  // namespace game
