#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Operations.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"

namespace engine {

// A call that data can wire to a button: the named operation of the first behaviour on the
// target object whose type has one.
struct UiBinding {
    Ref<SceneObject> target;
    std::string operation;
};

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

// Pressed by a pointer that goes down on it; clicked when that pointer comes up on it again.
// Tints the UiImage on its object by state. Events fire in the order press, release, click.
class UiButton : public Behaviour {
public:
    static constexpr const char* kTypeName = "UiButton";
    static void Describe(TypeBuilder<UiButton>& type);

    bool interactable = true;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    std::vector<std::function<void()>> onClick;
    std::vector<std::function<void()>> onPress;
    std::vector<std::function<void()>> onRelease;
    std::vector<UiBinding> onClickBindings;
    std::vector<UiBinding> onPressBindings;
    std::vector<UiBinding> onReleaseBindings;

    // For scripts: as the player would, so a button that is not interactable (or not active)
    // does nothing.
    void Click();
    void Press();
    // Releases whoever pressed it; nothing when it is not pressed.
    void Release();
    // Turning it off while pressed releases it at once.
    void SetInteractable(bool value);

    bool pressed() const { return pressedBy_ != kNobody; }
    // Active, enabled and interactable.
    bool IsInteractable() const;
    // The tint for its image: disabled, pressed or normal.
    Color StateTint() const;
    // Any of its bindings calls that operation.
    bool CallsOperation(std::string_view operation) const;

    // ---- For the UI system. False when it cannot be pressed (or is pressed already).
    bool PointerDown(int pointer);
    // over: the pointer came up on this button.
    void PointerUp(int pointer, bool over);
    bool IsPressedBy(int pointer) const { return pressedBy_ == pointer && pointer != kNobody; }

    void OnDisable() override;

private:
    static constexpr int kNobody = -1000000;
    static constexpr int kScript = -1000001;

    bool PressBy(int pointer);
    void Fire(const std::vector<std::function<void()>>& calls, const std::vector<UiBinding>& bindings);

    int pressedBy_ = kNobody;
};

// The first active, interactable button in scene order whose bindings call that operation.
UiButton* FindButtonBoundTo(Engine& engine, std::string_view operation);

}  // namespace engine
