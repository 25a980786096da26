/*
 * Checks that numbers from data are finite and within the limit, words ranges for error messages,
 * and describes a reference's target as JSON.
 */
#include "engine/data/FieldTraits.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// Whole numbers as such: "1000000", not "1e+06".
std::string NumberText(double value) {
    // Below 1e15 the cast to long long cannot overflow; other values, such as 0.5, keep their JSON
    // spelling.
    if (value == std::floor(value) && std::abs(value) < 1e15) return std::to_string(static_cast<long long>(value));
    return nlohmann::json(value).dump();
}

}  // namespace

std::string Span::Text() const { return "from " + NumberText(lowest) + " to " + NumberText(highest); }

double ReadNumber(const nlohmann::json& json) {
    if (!json.is_number()) throw FieldError("expected a number");
    const double value = json.get<double>();
    // NaN compares false with any limit, so it needs the isfinite test.
    if (!std::isfinite(value) || std::abs(value) > kNumberLimit)
        throw FieldError("expected a number " + Span{-kNumberLimit, kNumberLimit}.Text());
    return value;
}

nlohmann::json DescribeReferenceTarget(const Referenceable* target) {
    if (!target) return nullptr;
    if (const auto* object = dynamic_cast<const SceneObject*>(target)) return object->name();
    if (const auto* component = dynamic_cast<const Component*>(target))
        return {{"object", component->object().name()}, {"type", component->type().name}};
    return nullptr;
}

}  // namespace engine
