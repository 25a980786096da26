#pragma once

#include <string>

#include "engine/system/SystemLanguage.h"
#include "game/meta/MutlilanguageString.h"
#include "game/shared/ProcessState.h"

namespace engine {
class Device;
}

namespace game {

// The game's language: the device's, read once per process, the first time it is asked for.
// Russian texts serve Russian, Belarusian and Ukrainian devices, Portuguese texts Portuguese
// ones, English every other language. Static, as its callers are, so it reads the device it was
// bound to at startup.
class LangManager {
public:
    LangManager() = delete;

    // Null unbinds; a test binds its own engine's device and sets its language first.
    static void Bind(const engine::Device* device);

    // Throws std::logic_error when first asked while unbound: a guess would hide the fault.
    static engine::SystemLanguage currentLanguage();

    static const std::string& getTranslatedText(const std::string& english, const std::string& russian,
                                                const std::string& portuguese);
    static const std::string& getTranslatedText(const MutlilanguageString& stringName);

    // The labels of the main menu's pirate description, each ending in ": ".
    static inline const MutlilanguageString health{"Health: ", "Здоровье: ", "Saúde: "};
    static inline const MutlilanguageString damage{"\nDamage: ", "\nУрон: ", "\nDano: "};
    static inline const MutlilanguageString protection{"\nProtection: ", "\nЗащита: ", "\nProtecção: "};
    static inline const MutlilanguageString critical{"\nCritical hit: ", "\nКритический удар: ",
                                                     "\nAcerto crítico: "};
    static inline const MutlilanguageString luck{"\nLuck: ", "\nУдача: ", "\nSorte: "};

private:
    static inline const engine::Device*& device_ = ProcessState::Current().languageDevice;
    static inline std::optional<engine::SystemLanguage>& language_ = ProcessState::Current().currentLanguage;
};

}  // namespace game
