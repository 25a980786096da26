/*
 * Lays out the canvases, draws them and routes pointers to buttons and joysticks. Layout flattens
 * the active canvas trees into one list in drawing order, and drawing, hit tests and focus all
 * work from such a list. A hook at the start of the frame runs Dispatch, which drops stale
 * captures, then takes resolved pointers, then the input's events, then updates the focus.
 * captures_ ties a pointer id to the control that accepted its press, so later moves and the
 * release go to that control wherever the pointer has gone.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/DrawTarget.h"
#include "engine/system/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchControls.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace engine {
namespace {

// How much a button lights up under the mouse or the focus.
constexpr float kLight = 0.18f;

// Outside touch mode an enabled TouchControls hides its object, and the early return in LayOut
// leaves out everything below it too.
bool ShownFor(const SceneObject& object, InputMode mode) {
    if (!object.activeSelf()) return false;
    if (mode == InputMode::Touch) return true;
    const auto* controls = object.GetComponent<TouchControls>();
    return !controls || !controls->enabled();
}

// A canvas covers the screen wherever it sits, at its own scale and in its own arrangement.
void LayOut(SceneObject& object, RectF parent, float scale, bool narrow, RectF screen, InputMode mode, UiLayout& out) {
    if (!ShownFor(object, mode)) return;
    RectF rect = parent;
    if (const auto* canvas = object.GetComponent<Canvas>()) {
        if (!canvas->isActiveAndEnabled()) return;
        rect = screen;
        const SizeI size{static_cast<int>(screen.w), static_cast<int>(screen.h)};
        scale = canvas->ScaleFactor(size);
        narrow = canvas->IsNarrow(size);
    } else if (const auto* transform = object.GetComponent<RectTransform>()) {
        rect = transform->ScreenRect(parent, scale, narrow);
    }
    // The parent goes in before its children, so they draw over it and are met first by pointers.
    // Children inherit this rectangle, scale and narrow flag until a nested canvas replaces them.
    out.push_back({&object, rect, scale});
    for (const auto& child : object.children()) LayOut(*child, rect, scale, narrow, screen, mode, out);
}

template <class T>
T* EnabledOn(const SceneObject& object) {
    for (T* found : object.GetComponents<T>())
        if (found->isActiveAndEnabled()) return found;
    return nullptr;
}

// Where the ring goes: round the picture a kept aspect leaves, else the whole button.
RectF MarkedRect(const UiElement& element) {
    // FittedRect knows nothing of the fill, so the ring keeps its full size round a partly filled
    // image.
    const UiImage* image = EnabledOn<UiImage>(*element.object);
    return image ? image->FittedRect(element.rect) : element.rect;
}

}  // namespace

UiSystem::UiSystem(SceneTree& tree) : tree_(tree) {
    hook_ = tree_.AddHook(FramePhase::Begin, [this] { Dispatch(); });
}

// The hook captures this, so it must be gone before the system is, and the tree has to outlive the
// system.
UiSystem::~UiSystem() { tree_.RemoveHook(hook_); }

SizeI UiSystem::ScreenSize() const { return tree_.Subsystem<Device>().screenSize; }

UiLayout UiSystem::Layout(SizeI screen) {
    std::vector<Canvas*> canvases;
    // Inactive ones are listed too; they do not take part.
    for (Canvas* canvas : canvases_.In(tree_)) {
        if (!canvas->isActiveAndEnabled()) continue;
        const SceneObject* parent = canvas->object().parent();
        // LayOut reaches a nested canvas from its outer one; listing it here as well would put its
        // elements in the layout twice.
        if (parent && parent->GetComponentInParent<Canvas>()) continue;  // drawn with its outer canvas
        canvases.push_back(canvas);
    }
    // Equal orders keep scene order: the later one draws on top.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

    RectF whole{0, 0, static_cast<float>(screen.w), static_cast<float>(screen.h)};
    const InputMode mode = tree_.Subsystem<Input>().mode();
    UiLayout elements;
    for (Canvas* canvas : canvases) LayOut(canvas->object(), whole, 1.0f, false, whole, mode, elements);
    return elements;
}

void UiSystem::Draw(DrawTarget& target) {
    const UiLayout layout = Layout(target.size());
    const std::optional<Vec2> mouse = tree_.Subsystem<Input>().mousePosition();
    // Hover and focus are looked up in the very layout drawn below, so the marks match the
    // elements of this pass.
    const UiButton* hovered = mouse ? engine::ControlAt(layout, *mouse).button : nullptr;
    const UiButton* focused = focus_.ShownIn(layout, target.size());
    const UiElement* ringed = nullptr;
    for (const UiElement& element : layout) {
        const SceneObject& object = *element.object;
        const UiButton* button = EnabledOn<UiButton>(object);
        const Color tint = button ? button->StateTint() : Color::White();
        // A pressed button, or one that is not interactable, shows its state tint alone.
        const bool lit = button && (button == hovered || button == focused) && button->IsInteractable() &&
                         !button->pressed();
        for (const UiImage* image : object.GetComponents<UiImage>()) {
            if (!image->isActiveAndEnabled()) continue;
            image->Draw(target, element.rect, tint);
            if (lit) image->DrawLight(target, element.rect, kLight);
        }
        for (UiText* text : object.GetComponents<UiText>())
            if (text->isActiveAndEnabled()) text->Draw(target, element.rect, element.scale);
        if (button && button == focused) ringed = &element;
    }
    // Drawn after the whole loop, so that no later element covers the ring.
    if (ringed) DrawFocusRing(target, MarkedRect(*ringed), ringed->scale);
}

SceneObject* UiSystem::TopmostAt(Vec2 screen) { return engine::TopmostAt(Layout(ScreenSize()), screen); }

UiButton* UiSystem::FocusedButton() {
    const SizeI size = ScreenSize();
    return focus_.ShownIn(Layout(size), size);
}

UiSystem::Capture UiSystem::ControlAt(Vec2 screen) {
    UiControl control = engine::ControlAt(Layout(ScreenSize()), screen);
    return {control.button, control.joystick};
}

void UiSystem::Dispatch() {
    // Must come first: otherwise this frame's events could still reach a control that was switched
    // off since the last one.
    DropStaleCaptures();
    if (resolvedPointers_) resolvedPointers_();
    // Copied: a handler may load a scene or add events.
    std::vector<PointerEvent> events = tree_.Subsystem<Input>().pointerEvents();
    for (const PointerEvent& event : events) {
        switch (event.phase) {
            case PointerPhase::Down: PointerDown(event.id, event.position); break;
            case PointerPhase::Move: PointerMove(event.id, event.position); break;
            case PointerPhase::Up: PointerUp(event.id, event.position); break;
        }
    }
    const SizeI size = ScreenSize();
    // The focus gets a way to build a layout instead of a finished one, so what it builds already
    // reflects the changes made by the handlers above.
    focus_.Update([this, size] { return Layout(size); }, size, tree_.Subsystem<Input>());
}

void UiSystem::DropStaleCaptures() {
    // A button switched off by a plain field write is released here, at the next frame.
    std::erase_if(captures_, [](auto& entry) {
        auto& [pointer, capture] = entry;
        // Returning true drops the capture. A button that no longer counts this pointer as
        // pressing it is simply forgotten; one still pressed but not interactable is told to let
        // go first.
        if (UiButton* button = capture.button.Get()) {
            if (!button->IsPressedBy(pointer)) return true;
            if (button->IsInteractable()) return false;
            button->Release();
            return true;
        }
        if (Joystick* joystick = capture.joystick.Get()) return !joystick->dragging() || !joystick->isActiveAndEnabled();
        // Neither reference leads to a control any more, so nothing is left to notify.
        return true;
    });
}

void UiSystem::EndLostPress(int pointer) {
    if (captures_.contains(pointer)) PointerUp(pointer, std::nullopt);
}

// A button is tried before a joystick. When neither takes the press no capture is stored, and the
// pointer's later moves and release do nothing.
void UiSystem::PointerDown(int pointer, Vec2 screen) {
    EndLostPress(pointer);
    Capture control = ControlAt(screen);
    if (UiButton* button = control.button.Get()) {
        PressButton(pointer, *button);
    } else if (Joystick* joystick = control.joystick.Get()) {
        if (joystick->PointerDown(pointer, screen)) captures_[pointer] = control;
    }
}

// Also called directly with already resolved pointers, hence its own EndLostPress, which does
// nothing when the pointer holds no control. The input hears of the press even if the button
// refuses it. The capture is stored before the watcher is told, so the watcher already sees the
// pointer as captured.
bool UiSystem::PressButton(int pointer, UiButton& button) {
    EndLostPress(pointer);
    tree_.Subsystem<Input>().NotePointerDown();
    if (!button.PointerDown(pointer)) return false;
    focus_.Hide();
    captures_[pointer] = {&button, nullptr};
    if (touchWatcher_) touchWatcher_(pointer, button, ButtonTouch::Down);
    return true;
}

void UiSystem::PointerMove(int pointer, Vec2 screen) {
    auto found = captures_.find(pointer);
    if (found == captures_.end()) return;
    // Only joysticks follow moves. A held button ignores them, so sliding off it does not end the
    // press.
    if (Joystick* joystick = found->second.joystick.Get()) joystick->PointerMove(pointer, screen);
}

void UiSystem::PointerUp(int pointer, std::optional<Vec2> screen) {
    if (UiButton* button = ButtonHeldBy(pointer)) {
        // The control under the pointer is looked up afresh at release. Sliding off a button and
        // back still counts as over, while an overlay that has since covered it makes this false,
        // as does a missing position.
        ReleaseButton(pointer, screen && ControlAt(*screen).button.Get() == button);
        return;
    }
    auto found = captures_.find(pointer);
    if (found == captures_.end()) return;
    // The reference is copied out because erasing destroys the entry. The capture is gone before
    // the joystick hears of the release.
    Ref<Joystick> joystick = found->second.joystick;
    captures_.erase(found);
    if (Joystick* held = joystick.Get()) held->PointerUp(pointer);
}

UiButton* UiSystem::ButtonHeldBy(int pointer) {
    auto found = captures_.find(pointer);
    return found == captures_.end() ? nullptr : found->second.button.Get();
}

bool UiSystem::ReleaseButton(int pointer, bool over) {
    UiButton* button = ButtonHeldBy(pointer);
    if (!button) return false;
    // Erased before the watcher and the button are called, so IsCaptured is already false for this
    // pointer in whatever they set off.
    captures_.erase(pointer);
    // Told first, so that what the release sets off comes after it.
    if (touchWatcher_) touchWatcher_(pointer, *button, over ? ButtonTouch::UpOver : ButtonTouch::UpElsewhere);
    button->PointerUp(pointer, over);
    return true;
}

}  // namespace engine
