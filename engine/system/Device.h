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
    using QuitHandler = std::function<void()>;

    std::string language = "en";  // a language code: en, ru, uk, be, pt, de, ...
    int dayOfMonth = 1;           // 1..31
    bool online = true;
    SizeI screenSize{960, 640};   // pixels; front ends keep it current

    SystemLanguage systemLanguage() const { return SystemLanguageOf(language); }

    // Opens a web address (http or https) in the player's browser, when a front end can, and
    // tells the watcher. Anything else is refused with a log line: a store page is all the game
    // opens, and another scheme could start any program.
    void OpenUrl(const std::string& address) const;
    void SetUrlOpener(UrlHandler opener) { opener_ = std::move(opener); }
    void SetUrlWatcher(UrlHandler watcher) { watcher_ = std::move(watcher); }

    // The game asks to close: the front end ends the run after this frame.
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    void SetQuitWatcher(QuitHandler watcher) { quitWatcher_ = std::move(watcher); }

    // Today's day of the month in local time.
    static int Today();
    // Some network interface other than loopback is up with an address: as much as a phone
    // knows before it tries, and all the game asks.
    static bool NetworkReachable();

private:
    UrlHandler opener_;
    UrlHandler watcher_;
    QuitHandler quitWatcher_;
    bool quitRequested_ = false;
};

}  // namespace engine
