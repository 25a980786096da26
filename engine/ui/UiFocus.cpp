#include "engine/ui/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiHitTest.h"

namespace engine {
namespace {

constexpr const char* kSubmit = "Submit";
constexpr const char* kCancel = "Cancel";
// The stick moves the focus once per push past this, and again only after it comes back
// under kStickRelease or is pushed another way.
constexpr float kStickPush = 0.5f;
constexpr float kStickRelease = 0.3f;

struct ArrowKey {
    const char* key;  // the d-pad comes as the same keys
    FocusDirection direction;
};
constexpr ArrowKey kArrows[] = {{"Left", FocusDirection::Left},
                                {"Right", FocusDirection::Right},
                                {"Up", FocusDirection::Up},
                                {"Down", FocusDirection::Down}};

// Where in its rectangle a pointer would try a button: the middle, then halfway to each corner.
constexpr Vec2 kProbes[] = {{0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};

struct Reachable {
    UiButton* button;
    RectF rect;
};

// The button a pointer on the object would press, if it takes presses and the focus has a use
// for it.
UiButton* ButtonOn(const SceneObject& object) {
    for (UiButton* button : object.GetComponents<UiButton>()) {
        if (!button->isActiveAndEnabled()) continue;
        if (button->IsInteractable() && (button->focusable || button->back)) return button;
        return nullptr;
    }
    return nullptr;
}

bool PointerReaches(const UiLayout& layout, const UiElement& element, const UiButton& button, SizeI screen) {
    const RectF whole{0, 0, static_cast<float>(screen.w), static_cast<float>(screen.h)};
    for (Vec2 probe : kProbes) {
        const Vec2 at{element.rect.x + element.rect.w * probe.x, element.rect.y + element.rect.h * probe.y};
        if (whole.Contains(at.x, at.y) && ControlAt(layout, at).button == &button) return true;
    }
    return false;
}

// In drawing order.
std::vector<Reachable> ReachableButtons(const UiLayout& layout, SizeI screen) {
    std::vector<Reachable> found;
    for (const UiElement& element : layout)
        if (UiButton* button = ButtonOn(*element.object); button && PointerReaches(layout, element, *button, screen))
            found.push_back({button, element.rect});
    return found;
}

}  // namespace

UiButton* UiFocus::ShownIn(const UiLayout& layout, SizeI screen) const {
    UiButton* focused = focused_.Get();
    if (!shown_ || !focused) return nullptr;
    for (const UiElement& element : layout)
        if (ButtonOn(*element.object) == focused && focused->focusable)
            return PointerReaches(layout, element, *focused, screen) ? focused : nullptr;
    return nullptr;
}

std::optional<FocusDirection> UiFocus::StickPushed(const Input& input) {
    const float x = input.GetGamepadAxis("LeftX");
    const float y = input.GetGamepadAxis("LeftY");  // up is +
    std::optional<FocusDirection> held = stickHeld_;
    const float reach = std::max(std::abs(x), std::abs(y));
    if (reach < kStickRelease)
        held.reset();
    else if (reach >= kStickPush)
        held = std::abs(x) >= std::abs(y) ? (x < 0 ? FocusDirection::Left : FocusDirection::Right)
                                          : (y > 0 ? FocusDirection::Up : FocusDirection::Down);
    const bool pushed = held && held != stickHeld_;
    stickHeld_ = held;
    return pushed ? held : std::nullopt;
}

void UiFocus::Update(const std::function<UiLayout()>& layOut, SizeI screen, Input& input) {
    std::optional<FocusDirection> way = StickPushed(input);
    const char* arrow = nullptr;
    for (const ArrowKey& key : kArrows)
        if (input.GetKeyDown(key.key)) {
            way = key.direction;
            arrow = key.key;
            break;
        }
    const bool used = input.AnyKeyDown() || way;
    if (!used && !shown_) return;
    const UiLayout layout = layOut();
    if (!used && ShownIn(layout, screen)) return;
    const bool wasShown = shown_;
    shown_ = true;

    std::vector<Reachable> reachable = ReachableButtons(layout, screen);
    if (input.GetButtonDown(kCancel)) {
        // The topmost: a window's before the scene's beneath it.
        auto back =
            std::find_if(reachable.rbegin(), reachable.rend(), [](const Reachable& r) { return r.button->back; });
        if (back != reachable.rend()) {
            input.TakePress(kCancel);
            back->button->Tap();
            return;  // what it closed or opened is laid out next frame
        }
    }

    std::erase_if(reachable, [](const Reachable& r) { return !r.button->focusable; });
    auto current = std::find_if(reachable.begin(), reachable.end(),
                                [this](const Reachable& r) { return r.button == focused_.Get(); });
    if (current == reachable.end()) {
        focused_ = reachable.empty() ? Ref<UiButton>() : Ref<UiButton>(*reachable.front().button);
        return;  // a focus new on screen: this frame's keys only show it
    }
    if (!wasShown) return;

    if (way) {
        std::vector<RectF> rects;
        for (const Reachable& r : reachable) rects.push_back(r.rect);
        std::optional<size_t> next = NearestInDirection(current->rect, rects, *way);
        if (!next) return;
        focused_ = Ref<UiButton>(*reachable[*next].button);
        if (arrow) input.TakePress(arrow);
        return;
    }
    if (input.GetButtonDown(kSubmit)) {
        input.TakePress(kSubmit);
        current->button->Tap();
    }
}

}  // namespace engine
