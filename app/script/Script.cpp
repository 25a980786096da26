#include "app/script/Script.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>

namespace app {
namespace {

struct Arity {
    size_t least;
    size_t most;
    const char* usage;
};

const std::map<std::string, Arity>& Verbs() {
    static const std::map<std::string, Arity> verbs{
        {"wait", {1, 1, "wait SECONDS"}},
        {"frames", {1, 1, "frames N"}},
        {"click", {1, 1, "click NAME"}},
        {"down", {1, 1, "down NAME"}},
        {"up", {1, 1, "up NAME"}},
        {"key", {2, 2, "key BUTTON down|up"}},
        {"axis", {2, 2, "axis NAME VALUE"}},
        {"teleport", {1, 2, "teleport NAME | teleport X Y"}},
        {"pref", {2, 2, "pref KEY VALUE"}},
        {"load", {1, 1, "load SCENE"}},
        {"shot", {1, 1, "shot NAME"}},
        {"dump", {0, 0, "dump"}},
        {"inspect", {1, 1, "inspect NAME"}},
        {"ad", {1, 1, "ad watch | ad close"}},
        {"quit", {0, 0, "quit"}},
        {"set", {3, 3, "set NAME COMPONENT.FIELD VALUE"}},
    };
    return verbs;
}

std::string RestOfLine(const std::string& text, size_t from) {
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(from, end + 1 - from);
}

// Splits at blanks; "double quotes" keep a word with blanks, \" and \\ escape inside them.
// The word after the last one a verb takes is the rest of the line, so `set` values may be
// JSON with blanks.
std::vector<std::string> Words(const std::string& text, size_t restAfter, bool& unclosed) {
    std::vector<std::string> words;
    size_t at = 0;
    unclosed = false;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
        if (at >= text.size()) break;
        size_t start = at;
        std::string word;
        if (text[at] == '"') {
            ++at;
            while (at < text.size() && text[at] != '"') {
                if (text[at] == '\\' && at + 1 < text.size()) ++at;
                word += text[at++];
            }
            if (at >= text.size()) unclosed = true;
            ++at;
            bool onlyWord = text.find_first_not_of(" \t\r", std::min(at, text.size())) == std::string::npos;
            if (words.size() == restAfter && !onlyWord) {
                word = RestOfLine(text, start);
                unclosed = false;
                at = text.size();
            }
        } else if (words.size() == restAfter) {
            word = RestOfLine(text, start);
            at = text.size();
        } else {
            while (at < text.size() && text[at] != ' ' && text[at] != '\t' && text[at] != '\r') word += text[at++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

std::string WithoutComment(const std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"' && (i == 0 || line[i - 1] != '\\')) quoted = !quoted;
        if (line[i] == '#' && !quoted) return line.substr(0, i);
    }
    return line;
}

}  // namespace

Script Script::Parse(const std::string& file, std::istream& text) {
    Script script;
    script.file = file;
    std::string line;
    int number = 0;
    while (std::getline(text, line)) {
        ++number;
        std::string body = WithoutComment(line);
        bool unclosed = false;
        std::vector<std::string> words = Words(body, SIZE_MAX, unclosed);
        if (words.empty()) continue;
        auto verb = Verbs().find(words[0]);
        if (verb == Verbs().end()) throw ScriptError(file, number, "unknown command '" + words[0] + "'");
        const Arity& arity = verb->second;
        // The last word a verb takes runs to the end of the line.
        words = Words(body, arity.most, unclosed);
        if (unclosed) throw ScriptError(file, number, "a quote is not closed");
        size_t count = words.size() - 1;
        if (count < arity.least || count > arity.most)
            throw ScriptError(file, number, std::string("expected: ") + arity.usage);
        ScriptCommand command{number, words[0], {words.begin() + 1, words.end()}};
        script.commands.push_back(std::move(command));
    }
    return script;
}

Script Script::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ScriptError(path, 0, "cannot be read");
    return Parse(path, in);
}

}  // namespace app
