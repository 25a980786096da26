#include "app/script/Script.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

#include "app/script/ScriptVerbs.h"

namespace app {
namespace {

// A carriage return is a blank too, so a script saved with Windows line endings reads the same.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The words of one line, read in order. Blanks separate them; "double quotes" keep a word
// with blanks, \" and \\ escape inside them. A word that is null had its quote left open.
class LineWords {
public:
    explicit LineWords(std::string_view text) : text_(text) { SkipBlanks(); }

    bool AtEnd() const { return at_ == text_.size(); }

    std::optional<std::string> Next() {
        std::optional<std::string> word = text_[at_] == '"' ? Quoted() : Plain();
        SkipBlanks();
        return word;
    }

    // The rest of the line as one word, so `set` values may be JSON with blanks; a quoted word
    // alone stays a quoted word.
    std::optional<std::string> Rest() {
        size_t start = at_;
        if (text_[at_] == '"') {
            std::optional<std::string> word = Next();
            if (!word || AtEnd()) return word;
        }
        size_t end = text_.size();
        while (end > start && IsBlank(text_[end - 1])) --end;
        at_ = text_.size();
        return std::string(text_.substr(start, end - start));
    }

private:
    void SkipBlanks() {
        while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
    }

    std::string Plain() {
        size_t start = at_;
        while (at_ < text_.size() && !IsBlank(text_[at_])) ++at_;
        return std::string(text_.substr(start, at_ - start));
    }

    std::optional<std::string> Quoted() {
        std::string word;
        for (++at_; at_ < text_.size() && text_[at_] != '"'; ++at_) {
            if (text_[at_] == '\\' && at_ + 1 < text_.size()) ++at_;
            word += text_[at_];
        }
        if (at_ == text_.size()) return std::nullopt;
        ++at_;
        return word;
    }

    std::string_view text_;
    size_t at_ = 0;
};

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
        LineWords words(body);
        if (words.AtEnd()) continue;
        auto unclosed = [&] { return ScriptError(file, number, "a quote is not closed"); };
        std::optional<std::string> name = words.Next();
        if (!name) throw unclosed();
        const ScriptVerb* verb = FindScriptVerb(*name);
        if (!verb) throw ScriptError(file, number, "unknown command '" + *name + "'");
        if (verb->IsHeader() && !script.commands.empty() && !script.commands.back().verb->IsHeader())
            throw ScriptError(file, number, *name + " sets the run up, so it goes before every other command");
        ScriptCommand command{number, verb, {}};
        while (!words.AtEnd()) {
            // The last word a verb takes runs to the end of the line.
            std::optional<std::string> word = command.args.size() + 1 == verb->most ? words.Rest() : words.Next();
            if (!word) throw unclosed();
            command.args.push_back(std::move(*word));
        }
        // Only a verb that takes no word can be left with more than it takes.
        if (command.args.size() > verb->most) throw ScriptError(file, number, *name + " takes no argument");
        if (command.args.size() < verb->least) throw ScriptError(file, number, verb->Expected());
        script.commands.push_back(std::move(command));
    }
    return script;
}

std::string ScriptWord(const std::string& word) {
    bool plain = !word.empty() && word.find_first_of(" \t\r\"\\#") == std::string::npos;
    if (plain) return word;
    std::string quoted = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

Script Script::Load(const std::string& path) {
    // A directory opens as a stream that reads nothing, which would pass for an empty script.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) throw ScriptError(path, "is a directory, not a script");
    std::ifstream in(path);
    if (!in) throw ScriptError(path, "cannot be read");
    return Parse(path, in);
}

}  // namespace app
