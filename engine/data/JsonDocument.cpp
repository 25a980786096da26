/*
 * Parses JSON text by hand into a nlohmann value while recording where each value starts, so that
 * later reads can report errors at a line and column. Load reads the bytes and hands them to
 * Parse, which runs the parser once and then walks the value and its tree of places together to
 * fill a map keyed by value address. PlaceOf looks up that map, ErrorAt turns the result into a
 * ContentError, and the typed readers throw through ErrorAt when a value has the wrong kind. Since
 * addresses are the keys, a copy of a value has no place.
 */
#include "engine/data/JsonDocument.h"

#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

namespace engine {

// Recursive descent over the text, building the value and, beside it, a tree of places.
// The places are bound to value addresses only once the value is complete, because arrays
// move their elements while they grow.
class JsonDocument::Parser {
public:
    // A named member rather than a pair: a pair of a type not yet complete is not allowed.
    struct Member;
    // Mirrors one value: items match an array's elements by index, members match an object's by
    // key, and both stay empty for a scalar.
    struct Node {
        SourcePlace place;
        std::vector<Node> items;
        std::vector<Member> members;
    };
    struct Member {
        std::string key;
        Node node;
    };

    Parser(const std::string& file, std::string_view text) : file_(file), text_(text) {}

    // Accepts exactly one top-level value. Empty or blank text fails inside ParseValue, and
    // anything but white space after the value fails here.
    nlohmann::json ParseDocument(Node& node) {
        SkipSpace();
        nlohmann::json value = ParseValue(node, 0);
        SkipSpace();
        if (at_ < text_.size()) Fail("expected the end of the file after the top-level value");
        return value;
    }

private:
    // Bounds the recursion so that deep nesting ends in an error instead of exhausting the stack.
    // The top value has depth 0, and a value at depth 201 is refused.
    static constexpr int kMaxDepth = 200;

    [[noreturn]] void Fail(const std::string& message) const { throw ContentError(file_, Here(), message); }

    // Columns count bytes, not characters: a two-byte UTF-8 letter moves the column by two.
    SourcePlace Here() const { return {line_, static_cast<int>(at_ - lineStart_) + 1}; }
    bool AtEnd() const { return at_ >= text_.size(); }
    // The '\0' at the end matches none of the characters callers test for, so they reach their own
    // error without a separate end check.
    char Peek() const { return AtEnd() ? '\0' : text_[at_]; }

    void SkipSpace() {
        while (!AtEnd()) {
            char c = text_[at_];
            // Line breaks are counted only here. That is enough because a raw newline inside a
            // string is refused as a control character.
            if (c == '\n') {
                ++at_;
                ++line_;
                lineStart_ = at_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++at_;
            } else {
                break;
            }
        }
    }

    void Expect(char c, const char* what) {
        SkipSpace();
        if (Peek() != c) Fail(std::string("expected ") + what);
        ++at_;
    }

    nlohmann::json ParseValue(Node& node, int depth) {
        if (depth > kMaxDepth) Fail("nested too deeply");
        SkipSpace();
        // Taken after the white space and before any parsing, so the place is the value's first
        // character.
        node.place = Here();
        char c = Peek();
        if (c == '{') return ParseObject(node, depth);
        if (c == '[') return ParseArray(node, depth);
        if (c == '"') return ParseString();
        if (c == '-' || (c >= '0' && c <= '9')) return ParseNumber();
        if (Word("true")) return true;
        if (Word("false")) return false;
        if (Word("null")) return nullptr;
        if (AtEnd()) Fail("expected a value, found the end of the file");
        Fail("expected a value (object, list, string, number, true, false or null)");
    }

    // Moves on only after a full match, so a failed try leaves the position for the next one. What
    // follows is not checked: "truex" yields true and leaves the x for the caller to refuse.
    bool Word(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    nlohmann::json ParseObject(Node& node, int depth) {
        ++at_;
        nlohmann::json object = nlohmann::json::object();
        SkipSpace();
        // The empty object is handled before the loop, so after a comma a name is required and a
        // trailing comma is an error.
        if (Peek() == '}') {
            ++at_;
            return object;
        }
        while (true) {
            SkipSpace();
            if (Peek() != '"') Fail("expected a member name in double quotes");
            // Saved now because ParseString moves past the name, and a duplicate must be reported
            // at its start.
            SourcePlace keyPlace = Here();
            std::string key = ParseString();
            if (object.contains(key)) throw ContentError(file_, keyPlace, "duplicate member \"" + key + "\"");
            Expect(':', "':' after the member name");
            Node child;
            object[key] = ParseValue(child, depth + 1);
            // The key is moved away here, so this must follow its last use as an index into
            // object.
            node.members.push_back({std::move(key), std::move(child)});
            SkipSpace();
            if (Peek() == ',') {
                ++at_;
                continue;
            }
            if (Peek() == '}') {
                ++at_;
                return object;
            }
            Fail("expected ',' or '}'");
        }
    }

    nlohmann::json ParseArray(Node& node, int depth) {
        ++at_;
        nlohmann::json array = nlohmann::json::array();
        SkipSpace();
        if (Peek() == ']') {
            ++at_;
            return array;
        }
        while (true) {
            Node child;
            array.push_back(ParseValue(child, depth + 1));
            // Stored in step with the array, so item i is the place of element i.
            node.items.push_back(std::move(child));
            SkipSpace();
            if (Peek() == ',') {
                ++at_;
                continue;
            }
            if (Peek() == ']') {
                ++at_;
                return array;
            }
            Fail("expected ',' or ']'");
        }
    }

    // Starts on the opening quote and ends after the closing one. Bytes of non-ASCII text are
    // copied unchanged.
    std::string ParseString() {
        ++at_;
        std::string out;
        while (true) {
            if (AtEnd()) Fail("unterminated string");
            char c = text_[at_];
            if (c == '"') {
                ++at_;
                return out;
            }
            // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed
            // and would be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) Fail("control character in a string (write \\n for a new line)");
            if (c != '\\') {
                out += c;
                ++at_;
                continue;
            }
            ++at_;
            char escape = Peek();
            ++at_;
            switch (escape) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': AppendUtf8(out, ParseCodePoint()); break;
                default: Fail("unknown escape in a string");
            }
        }
    }

    // Builds the value four bits per digit: "00e9" gives 0, 0, 14 and then 14 * 16 + 9 = 233.
    unsigned ParseHex4() {
        if (at_ + 4 > text_.size()) Fail("expected four hex digits after \\u");
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            char c = text_[at_++];
            value <<= 4;
            if (c >= '0' && c <= '9') value |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') value |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') value |= static_cast<unsigned>(c - 'A' + 10);
            else Fail("expected four hex digits after \\u");
        }
        return value;
    }

    unsigned ParseCodePoint() {
        unsigned high = ParseHex4();
        if (high < 0xD800 || high > 0xDFFF) return high;
        if (high > 0xDBFF || !Word("\\u")) Fail("a lone half of a surrogate pair");
        unsigned low = ParseHex4();
        if (low < 0xDC00 || low > 0xDFFF) Fail("a lone half of a surrogate pair");
        return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
    }

    // Writes one to four bytes, six bits in each continuation byte. 0xE9 takes two: 0xC0 | 3 =
    // 0xC3, then 0x80 | 0x29 = 0xA9.
    static void AppendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    nlohmann::json ParseNumber() {
        size_t start = at_;
        auto digits = [&] {
            size_t from = at_;
            while (!AtEnd() && Peek() >= '0' && Peek() <= '9') ++at_;
            return at_ > from;
        };
        if (Peek() == '-') ++at_;
        // A leading zero stands alone: "01" reads as 0, and the 1 is left for the caller to
        // refuse.
        if (Peek() == '0') {
            ++at_;
        } else if (!digits()) {
            Fail("expected digits in a number");
        }
        bool whole = true;
        if (Peek() == '.') {
            ++at_;
            whole = false;
            if (!digits()) Fail("expected digits after the decimal point");
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++at_;
            whole = false;
            if (Peek() == '+' || Peek() == '-') ++at_;
            if (!digits()) Fail("expected digits in the exponent");
        }
        std::string text(text_.substr(start, at_ - start));
        // Only text without a fraction or exponent becomes an integer. 1.0 and 1e3 are stored as
        // doubles, which Integer later refuses.
        if (whole) {
            try {
                return std::stoll(text);
            } catch (const std::out_of_range&) {
                // Too large for an integer: fall through to a number.
            }
        }
        double value = std::strtod(text.c_str(), nullptr);
        // strtod turns an overflow such as 1e999 into infinity, which is caught here.
        if (!std::isfinite(value)) Fail("number out of range");
        return value;
    }

    // A reference, so the string must outlive the parser; Parse therefore sets the document's
    // file_ before creating it.
    const std::string& file_;
    std::string_view text_;
    size_t at_ = 0;
    int line_ = 1;
    size_t lineStart_ = 0;
};

JsonDocument JsonDocument::Parse(std::string file, std::string_view text) {
    JsonDocument document;
    document.file_ = std::move(file);
    Parser parser(document.file_, text);
    Parser::Node places;
    document.root_ = std::make_unique<nlohmann::json>(parser.ParseDocument(places));

    // Bind places to the finished tree's addresses.
    std::vector<std::pair<const nlohmann::json*, const Parser::Node*>> pending{{document.root_.get(), &places}};
    // An explicit stack replaces recursion. The order of visits does not matter, since each value
    // gets its own entry; from here on the tree must not change, or the addresses would go stale.
    while (!pending.empty()) {
        auto [value, node] = pending.back();
        pending.pop_back();
        document.places_[value] = node->place;
        if (value->is_array()) {
            for (size_t i = 0; i < node->items.size(); ++i) pending.emplace_back(&(*value)[i], &node->items[i]);
        } else if (value->is_object()) {
            // at() finds each key because ParseObject stored the value and its place under the
            // same name and refused duplicates.
            for (const auto& [key, child] : node->members) pending.emplace_back(&value->at(key), &child);
        }
    }
    return document;
}

JsonDocument JsonDocument::Load(const std::filesystem::path& path, std::string displayName) {
    // Binary mode prevents newline translation, so columns match the bytes in the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(displayName, {}, "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(std::move(displayName), text.str());
}

SourcePlace JsonDocument::PlaceOf(const nlohmann::json& value) const {
    auto found = places_.find(&value);
    return found == places_.end() ? SourcePlace{} : found->second;
}

ContentError JsonDocument::ErrorAt(const nlohmann::json& value, const std::string& message) const {
    return ContentError(file_, PlaceOf(value), message);
}

const nlohmann::json& JsonDocument::Member(const nlohmann::json& object, const char* key) const {
    const nlohmann::json* found = OptionalMember(object, key);
    // A missing member has no place of its own, so the error points at the object that lacks it.
    if (!found) throw ErrorAt(object, std::string("expected a member \"") + key + "\"");
    return *found;
}

// Null means only that the key is absent: a member written as null still gives a pointer. A value
// that is not an object throws.
const nlohmann::json* JsonDocument::OptionalMember(const nlohmann::json& object, const char* key) const {
    Object(object);
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::string JsonDocument::String(const nlohmann::json& value) const {
    if (!value.is_string()) throw ErrorAt(value, "expected a string");
    return value.get<std::string>();
}

double JsonDocument::Number(const nlohmann::json& value) const {
    if (!value.is_number()) throw ErrorAt(value, "expected a number");
    return value.get<double>();
}

int JsonDocument::Integer(const nlohmann::json& value) const {
    // The range is tested as long long first, because get<int> would narrow 2147483648 silently.
    if (!value.is_number_integer() || value.get<long long>() < INT_MIN || value.get<long long>() > INT_MAX)
        throw ErrorAt(value, "expected a whole number");
    return value.get<int>();
}

// Returns the same reference it was given, so the address still finds its place and calls can be
// chained.
const nlohmann::json& JsonDocument::Object(const nlohmann::json& value) const {
    if (!value.is_object()) throw ErrorAt(value, "expected an object { ... }");
    return value;
}

const nlohmann::json& JsonDocument::Array(const nlohmann::json& value) const {
    if (!value.is_array()) throw ErrorAt(value, "expected a list [ ... ]");
    return value;
}

}  // namespace engine
