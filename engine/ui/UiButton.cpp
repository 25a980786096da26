/*
 * Runs a button's press state and fires its events. Pointers, scripts and the focus all start a
 * press in PressBy, which records who holds the button; Release clears that holder, and PointerUp
 * adds a click when the pointer ends over the button. Each event goes through Fire, which runs the
 * code handlers first and then the bindings from data, calling those by operation name on their
 * target.
 */
#include "engine/ui/UiButton.h"

#include <algorithm>

#include "engine/core/Operations.h"
#include "engine/core/SceneTree.h"
#include "engine/system/Log.h"
#include "engine/ui/UiBindingSetting.h"

namespace engine {
namespace {

// A binding that cannot be called is logged rather than thrown, so the bindings after it still
// run.
void Invoke(const SceneObject& button, const UiBinding& binding) {
    SceneObject* target = binding.target.Get();
    if (!target) {
        Log::Write("UiButton '" + button.name() + "': the binding to '" + binding.operation + "' has no target");
        return;
    }
    if (CallOperation(*target, binding.operation, binding.argument)) return;
    Log::Write("UiButton '" + button.name() + "': no behaviour on '" + target->name() + "' has the operation '" +
               binding.operation + "'");
}

}  // namespace

void UiButton::Describe(TypeBuilder<UiButton>& type) {
    type.Field("interactable", &UiButton::interactable)
        .Field("normalColor", &UiButton::normalColor)
        .Field("pressedColor", &UiButton::pressedColor)
        .Field("disabledColor", &UiButton::disabledColor)
        .Field("focusable", &UiButton::focusable)
        .Field("back", &UiButton::back)
        .Field("onClickBindings", &UiButton::onClickBindings)
        .Field("onPressBindings", &UiButton::onPressBindings)
        .Field("onReleaseBindings", &UiButton::onReleaseBindings)
        .Operation("Click", &UiButton::Click)
        .Operation("Press", &UiButton::Press)
        .Operation("Release", &UiButton::Release);
}

bool UiButton::IsInteractable() const { return interactable && isActiveAndEnabled(); }

Color UiButton::StateTint() const {
    // Tested before pressed(), so a held button whose interactable field is cleared directly shows
    // as disabled.
    if (!IsInteractable()) return disabledColor;
    return pressed() ? pressedColor : normalColor;
}

// Compares names only: the target is not looked at, and handlers added in code are not counted.
bool UiButton::CallsOperation(std::string_view operation) const {
    auto calls = [operation](const UiBinding& binding) { return binding.operation == operation; };
    return std::any_of(onClickBindings.begin(), onClickBindings.end(), calls) ||
           std::any_of(onPressBindings.begin(), onPressBindings.end(), calls) ||
           std::any_of(onReleaseBindings.begin(), onReleaseBindings.end(), calls);
}

void UiButton::Fire(const std::vector<std::function<void()>>& calls, const std::vector<UiBinding>& bindings) {
    // Copies: a handler may add handlers, or close the panel this button is on.
    auto callsNow = calls;
    auto bindingsNow = bindings;
    for (const auto& call : callsNow)
        if (call) call();
    for (const auto& binding : bindingsNow) Invoke(object(), binding);
}

bool UiButton::PressBy(int pointer) {
    if (pressed() || !IsInteractable()) return false;
    // Set before firing, so a handler sees the button as pressed, and a second press from inside
    // it is refused. The first holder keeps the button until it is released.
    pressedBy_ = pointer;
    Fire(onPress, onPressBindings);
    return true;
}

void UiButton::Press() { PressBy(kScript); }

bool UiButton::Tap() {
    if (!PressBy(kScript)) return false;
    // Does nothing if an onPress handler has already released the button; then no click follows,
    // yet Tap still returns true.
    PointerUp(kScript, true);
    return true;
}

void UiButton::Release() {
    if (!pressed()) return;
    // Cleared before firing, so a handler that calls Release again finds nothing to release and
    // the event fires once per press.
    pressedBy_ = kNobody;
    Fire(onRelease, onReleaseBindings);
}

void UiButton::Click() {
    if (IsInteractable()) Fire(onClick, onClickBindings);
}

void UiButton::SetInteractable(bool value) {
    // Set before the release, so onRelease handlers already find the button not interactable.
    interactable = value;
    if (!value) Release();
}

bool UiButton::PointerDown(int pointer) { return PressBy(pointer); }

void UiButton::PointerUp(int pointer, bool over) {
    // Another finger lifting over the button must not end a press it did not start.
    if (!IsPressedBy(pointer)) return;
    Release();
    // Click checks IsInteractable again, so a release handler that turns the button off also stops
    // the click.
    if (over) Click();
}

// Ends a press in progress, so the pointer coming up later no longer matches and causes no click.
void UiButton::OnDisable() { Release(); }

UiButton* FindButtonBoundTo(SceneTree& engine, std::string_view operation) {
    for (UiButton* button : engine.FindAll<UiButton>())
        if (button->IsInteractable() && button->CallsOperation(operation)) return button;
    return nullptr;
}

}  // namespace engine
