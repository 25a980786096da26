#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace game {

class UI;

// The keyboard beside the on-screen buttons of a level: arrows or A/D run, J or Ctrl
// attack, Escape pauses. Jumping needs nothing here: the platformer controller reads the
// "Jump" button itself. Keys act on change only, so a held on-screen button is not undone
// by a keyboard left alone.
class KeyboardControls : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "KeyboardControls";

    void OnStart() override;
    void OnFrame() override;

private:
    engine::Ref<UI> ui_;
    int heldDirection_ = 0;
};

}  // namespace game
