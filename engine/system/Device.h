#pragma once

#include <functional>
#include <string>

#include "engine/math/Rect.h"
#include "engine/system/SystemLanguage.h"

namespace engine {

// What the game may ask of the phone or computer it runs on. Front ends and the command
// line fill it in; tests set what they need.
class Device {
public:
    using UrlHandler = std::function<void(const std::string& address)>;

    std::string language = "en";  // a two-letter code: en, ru, uk, be, pt, de, ...
    int dayOfMonth = 1;           // 1..31
    bool online = true;
    SizeI screenSize{960, 640};   // pixels; front ends keep it current

    SystemLanguage systemLanguage() const { return SystemLanguageOf(language); }

    // Opens an address in the player's browser (when a front end can) and tells the watcher.
    void OpenUrl(const std::string& address) const;
    void SetUrlOpener(UrlHandler opener) { opener_ = std::move(opener); }
    void SetUrlWatcher(UrlHandler watcher) { watcher_ = std::move(watcher); }

    // The system's language and today's day, as the device would report them.
    static std::string LanguageFromEnvironment();
    static int Today();

private:
    UrlHandler opener_;
    UrlHandler watcher_;
};

}  // namespace engine
