#include "app/script/Script.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

#include "app/script/ScriptVerbs.h"

namespace app {
namespace {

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
        const ScriptVerb* verb = FindScriptVerb(words[0]);
        if (!verb) throw ScriptError(file, number, "unknown command '" + words[0] + "'");
        // The last word a verb takes runs to the end of the line.
        words = Words(body, verb->most, unclosed);
        if (unclosed) throw ScriptError(file, number, "a quote is not closed");
        size_t count = words.size() - 1;
        if (count < verb->least || count > verb->most) throw ScriptError(file, number, verb->Expected());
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
