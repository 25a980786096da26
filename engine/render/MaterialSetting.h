/*
 * Converts materials and shader pointers to and from JSON, the material converter handing each
 * part to the converter for that part's type. Wrong shapes, unknown shader names and unknown keys
 * throw a FieldError.
 */
#pragma once

#include "engine/data/FieldTraits.h"
#include "engine/render/Shader.h"

namespace engine {

// A shader is written by name.
template <>
struct FieldTraits<const Shader*> {
    // A null pointer is written as the default name, so it does not read back as null.
    static nlohmann::json ToJson(const Shader* shader) { return shader ? shader->name() : "Sprites/Default"; }
    static void FromJson(const nlohmann::json& json, const Shader*& shader, const FieldContext*) {
        if (!json.is_string()) throw FieldError("expected a shader name");
        const Shader* found = Shader::Find(json.get<std::string>());
        if (!found) throw FieldError("unknown shader \"" + json.get<std::string>() + "\"");
        // Set only once the lookup has succeeded, so a failed read keeps the old pointer.
        shader = found;
    }
    static void Remap(const Shader*&, const RefRemap&) {}
};

// {"shader": "Sprites/Default", "offset": [0, 0], "repeat": false}; each part optional.
template <>
struct FieldTraits<Material> {
    static nlohmann::json ToJson(const Material& m) {
        return {{"shader", FieldTraits<const Shader*>::ToJson(m.shader)},
                {"offset", FieldTraits<Vec2>::ToJson(m.mainTextureOffset)},
                {"repeat", m.repeat}};
    }
    static void FromJson(const nlohmann::json& json, Material& m, const FieldContext* context) {
        if (!json.is_object()) throw FieldError("expected a material {shader, offset, repeat}");
        // Parts missing from the object keep the values m already has. Parts are stored as they
        // are met, so a throw on a later key leaves the earlier ones changed.
        for (const auto& [key, value] : json.items()) {
            if (key == "shader")
                FieldTraits<const Shader*>::FromJson(value, m.shader, context);
            else if (key == "offset")
                FieldTraits<Vec2>::FromJson(value, m.mainTextureOffset, context);
            else if (key == "repeat")
                FieldTraits<bool>::FromJson(value, m.repeat, context);
            else
                throw FieldError("a material has shader, offset and repeat, not \"" + key + "\"");
        }
    }
    static void Remap(Material&, const RefRemap&) {}
};

}  // namespace engine
