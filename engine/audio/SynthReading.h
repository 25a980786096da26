#pragma once

#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/data/JsonDocument.h"

namespace engine {

// Reads of the values that sound recipes and scores share, each failing at the value's place
// with what was expected.

struct NumberRange {
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    bool lowIncluded = true;
    bool highIncluded = true;
};

inline constexpr NumberRange kPositive{0.0, std::numeric_limits<double>::infinity(), false, true};
inline constexpr NumberRange kNotNegative{0.0, std::numeric_limits<double>::infinity(), true, true};
inline constexpr NumberRange kFraction{0.0, 1.0, true, true};

double ReadNumber(const JsonDocument& doc, const nlohmann::json& value, NumberRange range);
double ReadNumber(const JsonDocument& doc, const nlohmann::json& object, const char* key, NumberRange range);
double ReadNumber(const JsonDocument& doc, const nlohmann::json& object, const char* key, NumberRange range,
                  double fallback);

// Fails with "unknown <what> "x": expected a, b or c".
size_t ReadChoice(const JsonDocument& doc, const nlohmann::json& value, std::span<const std::string_view> names,
                  const char* what);

template <typename Choice, size_t N>
Choice ReadChoice(const JsonDocument& doc, const nlohmann::json& value,
                  const std::pair<std::string_view, Choice> (&choices)[N], const char* what) {
    std::string_view names[N];
    for (size_t i = 0; i < N; ++i) names[i] = choices[i].first;
    return choices[ReadChoice(doc, value, names, what)].second;
}

}  // namespace engine
