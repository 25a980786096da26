#pragma once

#include <string>

#include "engine/data/FieldTraits.h"
#include "engine/render/SortingLayer.h"

namespace engine {

// A sorting layer is written by name; data naming no layer is refused.
template <>
struct FieldTraits<SortingLayer> {
    static nlohmann::json ToJson(SortingLayer layer) { return std::string(layer.name()); }
    static void FromJson(const nlohmann::json& json, SortingLayer& layer, const FieldContext*) {
        if (!json.is_string()) throw FieldError("expected a string");
        const std::string name = json.get<std::string>();
        RequireSortingLayer(name);
        layer = SortingLayer(name);
    }
    static void Remap(SortingLayer&, const RefRemap&) {}
};

}  // namespace engine
