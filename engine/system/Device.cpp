/*
 * Gives the game its few ways to reach the system. Opening a web page and quitting act through
 * handlers set from outside, while the date and the state of the network are asked of the system
 * directly.
 */
#include "engine/system/Device.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cctype>
#include <ctime>

#include "engine/system/Log.h"

namespace engine {
namespace {

// An http or https address with something after "://" and no blank or control character.
bool IsWebAddress(const std::string& address) {
    size_t colon = address.find("://");
    if (colon == std::string::npos || colon + 3 == address.size()) return false;
    std::string scheme;
    for (char c : address.substr(0, colon)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return false;
    // Compared as unsigned, so UTF-8 bytes from 0x80 up are not taken for control characters.
    for (char c : address)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return true;
}

}  // namespace

void Device::OpenUrl(const std::string& address) const {
    if (!IsWebAddress(address)) {
        Log::Write("refusing to open " + address + ": not an http or https address");
        return;
    }
    Log::Write("opening " + address);
    if (opener_) opener_(address);
    if (watcher_) watcher_(address);
}

void Device::Quit() {
    // A repeated request is ignored, so the watcher hears of quitting once.
    if (quitRequested_) return;
    quitRequested_ = true;
    if (quitWatcher_) quitWatcher_();
}

int Device::Today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_mday;
}

bool Device::NetworkReachable() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool reachable = false;
    for (ifaddrs* at = interfaces; at && !reachable; at = at->ifa_next) {
        bool up = (at->ifa_flags & IFF_UP) && (at->ifa_flags & IFF_RUNNING) && !(at->ifa_flags & IFF_LOOPBACK);
        // An interface may be listed without an address; AF_UNSPEC then keeps it from counting.
        int family = at->ifa_addr ? at->ifa_addr->sa_family : AF_UNSPEC;
        reachable = up && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(interfaces);
    return reachable;
}

}  // namespace engine
