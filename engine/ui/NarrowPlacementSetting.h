/*
 * Reads and writes a RectTransform's narrow placement as a JSON object, where an absent key means
 * that part has no narrow value. Both directions walk the same table of names and member pointers,
 * so they agree on the keys.
 */
#pragma once

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "engine/data/FieldTraits.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// {"anchoredPosition": [0, 120], "sizeDelta": [480, 80]}: any of a RectTransform's five parts.
template <>
struct FieldTraits<RectTransform::NarrowPlacement> {
    using Placement = RectTransform::NarrowPlacement;
    using Part = std::optional<Vec2> Placement::*;
    // A part added to NarrowPlacement needs an entry here as well, or ToJson drops it and FromJson
    // rejects its key. The error text in FromJson lists the names separately.
    static constexpr std::pair<const char*, Part> kParts[] = {
        {"anchorMin", &Placement::anchorMin},
        {"anchorMax", &Placement::anchorMax},
        {"pivot", &Placement::pivot},
        {"sizeDelta", &Placement::sizeDelta},
        {"anchoredPosition", &Placement::anchoredPosition},
    };

    static nlohmann::json ToJson(const Placement& placement) {
        auto json = nlohmann::json::object();
        for (const auto& [name, part] : kParts)
            if (placement.*part) json[name] = FieldTraits<Vec2>::ToJson(*(placement.*part));
        return json;
    }
    static void FromJson(const nlohmann::json& json, Placement& placement, const FieldContext* context) {
        if (!json.is_object()) throw FieldError("expected a placement like {\"anchoredPosition\": [0, 120]}");
        // Filled separately and assigned only at the end, so a throw part-way leaves `placement`
        // as it was, and parts the JSON omits become unset even if they were set before.
        Placement read;
        for (const auto& item : json.items()) {
            // Plain names: clang 14 cannot capture a structured binding in a lambda.
            const std::string& key = item.key();
            const nlohmann::json& value = item.value();
            const auto* found = std::find_if(std::begin(kParts), std::end(kParts),
                                             [&key](const auto& known) { return key == known.first; });
            // An unknown key is an error, so a misspelt name is reported instead of being silently
            // ignored.
            if (found == std::end(kParts))
                throw FieldError("a placement has anchorMin, anchorMax, pivot, sizeDelta and anchoredPosition, not \"" +
                                     key + "\"",
                                 &value);
            Vec2 part;
            AtPart(value, [&] { FieldTraits<Vec2>::FromJson(value, part, context); });
            read.*(found->second) = part;
        }
        placement = read;
    }
    // A placement holds only vectors and no references, so there is nothing to remap.
    static void Remap(Placement&, const RefRemap&) {}
};

}  // namespace engine
