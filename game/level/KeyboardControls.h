#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace game {

class UI;

// The keyboard and gamepad beside the on-screen buttons of a level: arrows, A/D, the d-pad or
// the stick run, J, Ctrl or the pad's X attack, Escape or Start pauses. Jumping needs nothing
// here: the platformer controller reads the "Jump" button itself (Space, W, Up or the pad's A). Keys act on change only, so a held on-screen button is not undone
// by a keyboard left alone. Space stays the pirate's jump while a menu is open over him (a won
// level plays on under its menu): Enter and the pad's A press the menus' buttons in a level.
class KeyboardControls : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "KeyboardControls";

    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    engine::Ref<UI> ui_;
    int heldDirection_ = 0;
    // What presses the menus' buttons outside levels, given back when the level goes.
    std::vector<std::string> menuSubmitKeys_;
};

}  // namespace game
