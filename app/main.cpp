/*
 * Reads the options, answers help and version on its own, and otherwise hands the options to a
 * session whose result becomes the exit code. An exception ends here as one message on stderr.
 */
#include <cstdio>
#include <exception>

#include "app/CommandLine.h"
#include "app/Session.h"
#include "app/script/Script.h"

int main(int argc, char** argv) {
    app::Options options;
    try {
        options = app::ParseCommandLine(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cutlass: %s\n%s", error.what(), app::Usage());
        return 2;
    }
    if (options.help) {
        std::printf("Cutlass Coast, a pirate action game.\n%s", app::Help().c_str());
        return 0;
    }
    if (options.version) {
        std::printf("cutlass %s\n", CUTLASS_VERSION);
        return 0;
    }
    try {
        app::Session session(options);
        return session.Run();
    } catch (const app::OptionError& error) {
        // Exit code 2 means the options or the script were wrong, 1 that the run itself failed.
        // ScriptError must be caught before std::exception, its base, or it would give 1.
        std::fprintf(stderr, "cutlass: %s\n", error.what());
        return 2;
    } catch (const app::ScriptError& error) {
        std::fprintf(stderr, "cutlass: %s\n", error.what());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cutlass: %s\n", error.what());
        return 1;
    }
}
