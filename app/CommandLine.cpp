/*
 * Turns the argument list into one Options value, or throws OptionError with a message that names
 * the option. ParseCommandLine walks the arguments once from the left; a flag sets a field, an
 * option with a value pulls in the next argument, and numbers, sizes and language codes pass
 * through a reader that checks them. Rules that join several options are tested after the walk, so
 * the order they were typed in does not matter.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "app/script/ScriptVerbs.h"

namespace app {

// The whole text must be the number: stoll reports how many characters it took, so "12x" gives 2
// against a length of 3 and is refused. Both bounds are themselves allowed, and leading spaces or
// a sign pass because stoll takes them.
long long ParseWhole(std::string_view option, const std::string& text, long long least, long long most) {
    size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // Empty text needs its own test: stoll throws, so used and the length are both 0 and value is
    // still 0, which would pass wherever 0 is in range.
    if (text.empty() || used != text.size() || value < least || value > most)
        throw OptionError(std::string(option) + " wants a whole number from " + std::to_string(least) +
                                    " to " + std::to_string(most) + ", not '" + text + "'");
    return value;
}

engine::SizeI ParseSize(std::string_view option, const std::string& text) {
    size_t x = text.find('x');
    if (x == std::string::npos) throw OptionError(std::string(option) + " wants WIDTHxHEIGHT, not '" + text + "'");
    // For 960x640 the x is at 3, so the halves are 960 and 640. A missing half is empty and a
    // second x stays in the height, and ParseWhole refuses both. The bound of 8192 lets each
    // result fit an int.
    int w = static_cast<int>(ParseWhole(option, text.substr(0, x), 16, 8192));
    int h = static_cast<int>(ParseWhole(option, text.substr(x + 1), 16, 8192));
    return {w, h};
}

std::string ParseLanguage(std::string_view option, const std::string& text) {
    bool letters = text.size() >= 2 && text.size() <= 3;
    // The cast is needed because a plain char may be negative for a byte outside ASCII, which
    // islower does not accept. This tests the form alone, so a well-formed code passes whether or
    // not Usage lists it.
    for (char c : text) letters = letters && std::islower(static_cast<unsigned char>(c));
    if (!letters) throw OptionError(std::string(option) + " wants a code like en, ru or pt, not '" + text + "'");
    return text;
}

const char* Usage() {
    return "usage: cutlass [options]\n"
           "  (no options)         play in a window\n"
           "  --headless           no window, no audio device, fixed 1/60 s frames\n"
           "  --script FILE        run the commands in FILE, then exit (0 done, 2 script error)\n"
           "  --trace FILE         write the event trace as JSON lines ('-' = standard output)\n"
           "  --record FILE        write the run as a script that replays it exactly\n"
           "  --screenshots DIR    where 'shot NAME' writes NAME.png (default: current directory)\n"
           "  --prefs PATH         the preferences store (':memory:' keeps nothing)\n"
           "  --scene NAME         start in scene NAME instead of the title scene\n"
           "  --seed N             seed of the random draws (default: from the clock)\n"
           "  --language CODE      the device language (en, ru, uk, be, pt, de, ...; default: the system's)\n"
           "  --day N              the device's day of the month, 1 to 31 (default: today)\n"
           "  --offline            the device reports no network\n"
           "  --size WxH           screen size in pixels (default 960x640)\n"
           "  --frames N           run N frames, then exit\n"
           "  --watch              read the sources' content/, reloading the scene as a file changes (F5: now)\n"
           "  --screenshot FILE    after the last frame, write a PNG of it\n"
           "  --verbose            write the log to standard error too (it always goes to the trace, and\n"
           "                       to cutlass.log beside the player's save)\n"
           "  --help, --version\n";
}

std::string Help() {
    std::string help = Usage();
    help += "\nscript commands, one a line ('#' starts a comment; NAME is an object's name or @Type):\n";
    size_t width = 0;
    for (const ScriptVerb& verb : ScriptVerbs()) width = std::max(width, std::strlen(verb.usage));
    for (const ScriptVerb& verb : ScriptVerbs()) {
        std::string usage = verb.usage;
        // width is the longest usage in the same table, so the subtraction cannot wrap and at
        // least two spaces remain: with a longest of 20, a usage of 5 gets 17.
        help += "  " + usage + std::string(width + 2 - usage.size(), ' ') + verb.description + "\n";
    }
    return help;
}

Options ParseCommandLine(int argc, const char* const* argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Moves i past the value, so that the loop does not read it as an option. arg was taken
        // before the move and still names the option in messages.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw OptionError(std::string(arg) + " needs a value");
            return argv[++i];
        };
        if (arg == "--headless") options.headless = true;
        else if (arg == "--script") options.script = value();
        else if (arg == "--trace") options.trace = value();
        else if (arg == "--record") options.record = value();
        else if (arg == "--screenshots") options.screenshots = value();
        else if (arg == "--prefs") options.prefs = value();
        else if (arg == "--scene") options.scene = value();
        else if (arg == "--seed") options.seed = static_cast<uint64_t>(ParseWhole(arg, value(), 0, INT64_MAX));
        else if (arg == "--language") options.language = ParseLanguage(arg, value());
        else if (arg == "--day") options.day = static_cast<int>(ParseWhole(arg, value(), 1, 31));
        else if (arg == "--offline") options.offline = true;
        else if (arg == "--size") options.size = ParseSize(arg, value());
        else if (arg == "--frames") options.frames = static_cast<int>(ParseWhole(arg, value(), 0, INT32_MAX));
        else if (arg == "--screenshot") options.screenshot = value();
        else if (arg == "--watch") options.watch = true;
        else if (arg == "--verbose") options.verbose = true;
        else if (arg == "--help") options.help = true;
        else if (arg == "--version") options.version = true;
        else throw OptionError("unknown option " + std::string(arg));
    }
    // frames stays -1 unless --frames was given, so --frames 0 counts as an end to the run.
    if (options.headless && options.script.empty() && options.frames < 0)
        throw OptionError("--headless needs --script FILE or --frames N: nobody could close it");
    if (options.watch && (options.headless || !options.script.empty()))
        throw OptionError("--watch reloads in the window as you play, not with --headless or --script");
    return options;
}

}  // namespace app
