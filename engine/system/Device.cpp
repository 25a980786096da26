#include "engine/system/Device.h"

#include <cctype>
#include <cstdlib>
#include <ctime>

#include "engine/system/Log.h"

namespace engine {

void Device::OpenUrl(const std::string& address) const {
    Log::Write("opening " + address);
    if (opener_) opener_(address);
    if (watcher_) watcher_(address);
}

std::string Device::LanguageFromEnvironment() {
    // LANG=pt_BR.UTF-8 -> "pt"; "C" and "POSIX" say nothing, which reads as English.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string code;
        for (const char* c = value; *c && std::isalpha(static_cast<unsigned char>(*c)); ++c)
            code += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        if (code.size() == 2) return code;
        if (!code.empty()) break;
    }
    return "en";
}

int Device::Today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_mday;
}

}  // namespace engine
