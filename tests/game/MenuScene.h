#pragma once

#include "WrittenScenes.h"
#include "game/meta/LangManager.h"
#include "game/meta/MetaComponents.h"

namespace game::testing {

// Menu scenes written as files. LangManager reads this engine's device.
class MenuScene : public WrittenScenes {
protected:
    MenuScene() {
        RegisterMetaComponents();
        LangManager::Bind(&engine.device());
    }
};

}  // namespace game::testing
