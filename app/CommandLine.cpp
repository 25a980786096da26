#include "app/CommandLine.h"

#include <cstring>
#include <stdexcept>
#include <string_view>

namespace app {
namespace {

int ParseCount(std::string_view option, const std::string& text) {
    size_t used = 0;
    int value = -1;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || value < 0)
        throw std::invalid_argument(std::string(option) + " wants a whole number, not '" + text + "'");
    return value;
}

engine::SizeI ParseSize(const std::string& text) {
    size_t x = text.find('x');
    if (x == std::string::npos) throw std::invalid_argument("--size wants WIDTHxHEIGHT, not '" + text + "'");
    int w = ParseCount("--size", text.substr(0, x));
    int h = ParseCount("--size", text.substr(x + 1));
    if (w < 16 || h < 16 || w > 8192 || h > 8192)
        throw std::invalid_argument("--size must be between 16x16 and 8192x8192, not '" + text + "'");
    return {w, h};
}

}  // namespace

const char* Usage() {
    return "usage: cutlass [options]\n"
           "  --headless           no window, no audio device, fixed 1/60 s frames\n"
           "  --scene NAME         start in scene NAME (default: demo)\n"
           "  --frames N           run N frames, then exit\n"
           "  --screenshot FILE    after the last frame, write a PNG of it\n"
           "  --size WxH           screen size in pixels (default 960x640)\n"
           "  --help, --version\n";
}

Options ParseCommandLine(int argc, const char* const* argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(std::string(arg) + " needs a value");
            return argv[++i];
        };
        if (arg == "--headless")
            options.headless = true;
        else if (arg == "--scene")
            options.scene = value();
        else if (arg == "--frames")
            options.frames = ParseCount(arg, value());
        else if (arg == "--screenshot")
            options.screenshot = value();
        else if (arg == "--size")
            options.size = ParseSize(value());
        else if (arg == "--help")
            options.help = true;
        else if (arg == "--version")
            options.version = true;
        else
            throw std::invalid_argument("unknown option " + std::string(arg));
    }
    if (options.headless && options.frames < 0)
        throw std::invalid_argument("--headless needs --frames N: nobody could close it");
    return options;
}

}  // namespace app
