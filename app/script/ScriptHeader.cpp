/*
 * Carries the facts at the top of a script over into the options. Apply walks the commands up to
 * the first that is not a header and calls the handler its verb names; the handlers check a value
 * with the command line's own parsers.
 */
#include "app/script/ScriptHeader.h"

#include <cstdint>

#include "app/CommandLine.h"
#include "app/script/Script.h"
#include "app/script/ScriptVerbs.h"

namespace app {

void ScriptHeader::Apply(const Script& script, Options& options) {
    for (const ScriptCommand& command : script.commands) {
        if (!command.verb->IsHeader()) break;  // the parser keeps the header at the top
        try {
            command.verb->setUp(command, options);
        } catch (const OptionError& error) {
            // The option's message knows nothing of the script, so it is thrown again with the
            // file and line in front.
            throw script.ErrorAt(command, error.what());
        }
    }
}

void ScriptHeader::Scene(const ScriptCommand& command, Options& options) { options.scene = command.args[0]; }

void ScriptHeader::Seed(const ScriptCommand& command, Options& options) {
    // The range stops at INT64_MAX, so the cast to unsigned changes no value.
    options.seed = static_cast<uint64_t>(ParseWhole("seed", command.args[0], 0, INT64_MAX));
}

void ScriptHeader::Language(const ScriptCommand& command, Options& options) {
    options.language = ParseLanguage("language", command.args[0]);
}

void ScriptHeader::Day(const ScriptCommand& command, Options& options) {
    options.day = static_cast<int>(ParseWhole("day", command.args[0], 1, 31));
}

void ScriptHeader::Offline(const ScriptCommand&, Options& options) { options.offline = true; }

void ScriptHeader::Size(const ScriptCommand& command, Options& options) {
    options.size = ParseSize("size", command.args[0]);
}

void ScriptHeader::Prefs(const ScriptCommand& command, Options& options) { options.prefs = command.args[0]; }

void ScriptHeader::Saved(const ScriptCommand& command, Options& options) {
    const std::string& key = command.args[0];
    if (key.empty()) throw OptionError("a preference key cannot be empty");
    // Adds an entry for each line, where the other facts overwrite what was set before. The range
    // is that of int32_t, so the cast loses nothing.
    options.saved.emplace_back(key, static_cast<int32_t>(ParseWhole("saved", command.args[1], INT32_MIN, INT32_MAX)));
}

}  // namespace app
