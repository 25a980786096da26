/*
 * Converts button bindings and their arguments between JSON and the structs that UiButton fires. A
 * binding is read by FromJson and validated by Check only once its target can be looked up; Remap
 * points the target and any object argument at the copies when a template is copied. The
 * argument's traits do the same work for the variant alone, and the binding's traits call them for
 * their "argument" part.
 */
#pragma once

#include "engine/core/Operations.h"
#include "engine/data/FieldTraits.h"
#include "engine/ui/UiButton.h"

namespace engine {

// true, 3, "text" or {"object": "Menu/Store"}; null or absent: nothing.
template <>
struct FieldTraits<OperationArgument> {
    static nlohmann::json ToJson(const OperationArgument& argument) {
        return std::visit(
            [](const auto& value) -> nlohmann::json {
                using T = std::decay_t<decltype(value)>;
                // The branches are chosen at compile time for each alternative, so a Ref goes
                // through its own traits and the plain values convert directly.
                if constexpr (std::is_same_v<T, std::monostate>) return nullptr;
                else if constexpr (std::is_same_v<T, Ref<SceneObject>>) return FieldTraits<T>::ToJson(value);
                else return value;
            },
            argument);
    }
    // The JSON kind alone picks the alternative: 3 becomes an int, "3" a string, and 3.0 is
    // refused because it is not stored as an integer.
    static void FromJson(const nlohmann::json& json, OperationArgument& argument, const FieldContext* context) {
        if (json.is_null()) argument = std::monostate{};
        else if (json.is_boolean()) argument = json.get<bool>();
        else if (json.is_number_integer()) argument = Read<int>(json, context);
        else if (json.is_string()) argument = json.get<std::string>();
        else if (json.is_object()) argument = Read<Ref<SceneObject>>(json, context);
        else throw FieldError("expected an argument: true or false, an integer, a string or {\"object\": \"Name\"}");
    }
    static void Remap(OperationArgument& argument, const RefRemap& remap) {
        // Only an object argument refers to the scene; for the other alternatives get_if gives
        // null and nothing changes.
        if (auto* object = std::get_if<Ref<SceneObject>>(&argument)) object->Remap(remap);
    }

private:
    template <class T>
    static T Read(const nlohmann::json& json, const FieldContext* context) {
        T value{};
        FieldTraits<T>::FromJson(json, value, context);
        return value;
    }
};

// {"target": <object ref>, "operation": "Name"}, with "argument" for an operation that takes one
template <>
struct FieldTraits<UiBinding> {
    static nlohmann::json ToJson(const UiBinding& binding) {
        nlohmann::json json = {{"target", FieldTraits<Ref<SceneObject>>::ToJson(binding.target)},
                               {"operation", binding.operation}};
        // An absent "argument" reads back as none, so leaving it out loses nothing.
        if (!std::holds_alternative<std::monostate>(binding.argument))
            json["argument"] = FieldTraits<OperationArgument>::ToJson(binding.argument);
        return json;
    }
    static void FromJson(const nlohmann::json& json, UiBinding& binding, const FieldContext* context) {
        // The order matters: contains comes before the lookup, since operator[] on a const json
        // must not be given a missing key.
        if (!json.is_object() || !json.contains("operation") || !json["operation"].is_string())
            throw FieldError("expected {\"target\": <object>, \"operation\": \"Name\"}");
        // Filled apart and moved over at the end, so a throw part way leaves the caller's binding
        // as it was. A missing target passes here and is reported by Check.
        UiBinding read;
        read.operation = json["operation"].get<std::string>();
        if (json.contains("target")) FieldTraits<Ref<SceneObject>>::FromJson(json["target"], read.target, context);
        if (json.contains("argument"))
            AtPart(json["argument"],
                   [&] { FieldTraits<OperationArgument>::FromJson(json["argument"], read.argument, context); });
        binding = std::move(read);
    }
    // A copied template's buttons call into the copy, and hand over the copy's objects.
    static void Remap(UiBinding& binding, const RefRemap& remap) {
        binding.target.Remap(remap);
        FieldTraits<OperationArgument>::Remap(binding.argument, remap);
    }
    // Once the file is built, a click must find its operation on the target, taking what the
    // binding gives it.
    static void Check(const UiBinding& binding, const nlohmann::json& json) {
        // Null both when no target was given and when the reference finds no object.
        const SceneObject* target = binding.target.Get();
        if (!target) throw FieldError("a binding needs a target, like {\"object\": \"HUD\"}", &json);
        // MissingOperation gives the message when the operation cannot be called with this
        // argument; the error is tied to the "operation" value rather than to the whole binding.
        if (auto missing = MissingOperation(*target, binding.operation, binding.argument))
            throw FieldError(*missing, &json.at("operation"));
    }
};

}  // namespace engine
