#pragma once

#include "engine/core/Operations.h"
#include "engine/data/FieldTraits.h"
#include "engine/ui/UiButton.h"

namespace engine {

// {"target": <object ref>, "operation": "Name"}
template <>
struct FieldTraits<UiBinding> {
    static nlohmann::json ToJson(const UiBinding& binding) {
        return {{"target", FieldTraits<Ref<SceneObject>>::ToJson(binding.target)}, {"operation", binding.operation}};
    }
    static void FromJson(const nlohmann::json& json, UiBinding& binding, const FieldContext* context) {
        if (!json.is_object() || !json.contains("operation") || !json["operation"].is_string())
            throw FieldError("expected {\"target\": <object>, \"operation\": \"Name\"}");
        UiBinding read;
        read.operation = json["operation"].get<std::string>();
        if (json.contains("target")) FieldTraits<Ref<SceneObject>>::FromJson(json["target"], read.target, context);
        binding = std::move(read);
    }
    // A copied template's buttons call into the copy.
    static void Remap(UiBinding& binding, const RefRemap& remap) { binding.target.Remap(remap); }
    // Once the file is built, a click must find its operation on the target.
    static void Check(const UiBinding& binding, const nlohmann::json& json) {
        const SceneObject* target = binding.target.Get();
        if (!target) throw FieldError("a binding needs a target, like {\"object\": \"HUD\"}", &json);
        if (auto missing = MissingOperation(*target, binding.operation))
            throw FieldError(*missing, &json.at("operation"));
    }
};

}  // namespace engine
