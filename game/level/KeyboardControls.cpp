/*
 * Turns key and stick state into the same run direction and UI calls that the on-screen buttons
 * use. OnStart rebinds the menu keys for the level and OnDestroy puts them back, so the two must
 * stay paired.
 */
#include "game/level/KeyboardControls.h"

#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "game/level/UI.h"
#include "game/pirate/PirateHandle.h"

namespace game {
namespace {

constexpr const char* kRunLeft = "RunLeft";
constexpr const char* kRunRight = "RunRight";
constexpr const char* kSubmit = "Submit";
constexpr const char* kJumpKey = "Space";
// He has one running speed: the stick runs him once pushed past half way.
constexpr float kStickRun = 0.5f;

int StickDirection(const engine::Input& input) {
    const float x = input.GetGamepadAxis("LeftX");
    return x >= kStickRun ? 1 : x <= -kStickRun ? -1 : 0;
}

}  // namespace

void KeyboardControls::OnStart() {
    engine::Input& input = Subsystem<engine::Input>();
    input.Bind(kRunLeft, {"Left", "A"});
    input.Bind(kRunRight, {"Right", "D"});
    // Saved before the list is trimmed, or OnDestroy would give the menus back a list without
    // Space.
    menuSubmitKeys_ = input.KeysOf(kSubmit);
    std::vector<std::string> levelSubmitKeys = menuSubmitKeys_;
    std::erase(levelSubmitKeys, kJumpKey);
    input.Bind(kSubmit, std::move(levelSubmitKeys));
    if (UI* found = tree().FindFirst<UI>()) ui_ = found;
}

void KeyboardControls::OnFrame() {
    engine::Input& input = Subsystem<engine::Input>();
    // Left and right held together cancel to 0, and then the stick decides.
    int direction = (input.GetButton(kRunRight) ? 1 : 0) - (input.GetButton(kRunLeft) ? 1 : 0);
    if (direction == 0) direction = StickDirection(input);
    if (direction != heldDirection_) {
        heldDirection_ = direction;
        PirateHandle::horizontal = static_cast<float>(direction);
    }
    // Without a UI in the scene the pirate can still run; only attack and pause are lost.
    if (!ui_) return;
    if (input.GetButtonDown("Attack")) ui_->AttacktButtonUI();
    if (input.GetButtonDown("Pause")) ui_->PauseButtonUI();
}

void KeyboardControls::OnDestroy() {
    if (!menuSubmitKeys_.empty()) Subsystem<engine::Input>().Bind(kSubmit, menuSubmitKeys_);
}

}  // namespace game
