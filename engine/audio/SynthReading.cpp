/*
 * Reads JSON values as range-checked numbers or as positions in a list of names, and words the
 * error when one does not fit. Both keyed overloads of ReadNumber look up the member and then go
 * through the value overload, so type and range are checked in one place. That overload builds its
 * message from the same range it tests, which keeps the two in step.
 */
#include "engine/audio/SynthReading.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

std::string Shortest(double number) {
    char text[32];
    // to_chars writes the shortest text that reads back as the same double and adds no terminator,
    // so the end pointer sets the length.
    auto end = std::to_chars(text, text + sizeof text, number).ptr;
    return std::string(text, end);
}

std::string Describe(NumberRange range) {
    std::string text = "expected a number";
    // An infinite bound is left out of the text: kFraction gives "expected a number from 0 to 1"
    // and kPositive gives "expected a number above 0".
    if (std::isfinite(range.low)) text += (range.lowIncluded ? " from " : " above ") + Shortest(range.low);
    if (std::isfinite(range.high)) {
        if (std::isfinite(range.low)) text += range.highIncluded ? " to " : " and below ";
        else text += range.highIncluded ? " at most " : " below ";
        text += Shortest(range.high);
    }
    return text;
}

bool Within(double number, NumberRange range) {
    bool aboveLow = range.lowIncluded ? number >= range.low : number > range.low;
    bool belowHigh = range.highIncluded ? number <= range.high : number < range.high;
    return aboveLow && belowHigh;
}

}  // namespace

double ReadNumber(const JsonDocument& doc, const nlohmann::json& value, NumberRange range) {
    if (!value.is_number() || !Within(value.get<double>(), range)) throw doc.ErrorAt(value, Describe(range));
    return value.get<double>();
}

double ReadNumber(const JsonDocument& doc, const nlohmann::json& object, const char* key, NumberRange range) {
    return ReadNumber(doc, doc.Member(object, key), range);
}

// The fallback is returned as given, without a check against range.
double ReadNumber(const JsonDocument& doc, const nlohmann::json& object, const char* key, NumberRange range,
                  double fallback) {
    const nlohmann::json* value = doc.OptionalMember(object, key);
    return value ? ReadNumber(doc, *value, range) : fallback;
}

size_t ReadChoice(const JsonDocument& doc, const nlohmann::json& value, std::span<const std::string_view> names,
                  const char* what) {
    std::string name = doc.String(value);
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return i;
    }
    std::string expected;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) expected += i + 1 == names.size() ? " or " : ", ";
        expected += names[i];
    }
    throw doc.ErrorAt(value, std::string("unknown ") + what + " \"" + name + "\": expected " + expected);
}

}  // namespace engine
