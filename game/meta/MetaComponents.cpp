#include "game/meta/MetaComponents.h"

#include "engine/core/ComponentType.h"
#include "game/meta/DamagedSaveNotice.h"
#include "game/meta/MenuServices.h"
#include "game/meta/PreMainMenu.h"
#include "game/meta/SceneButton.h"
#include "game/meta/SetLanguage.h"
#include "game/meta/bgMusic.h"

namespace game {

void RegisterMetaComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<SceneButton>();
    registry.Register<MenuServices>();
    registry.Register<DamagedSaveNotice>();
    registry.Register<SetLanguage>();
    registry.Register<PreMainMenu>();
    registry.Register<bgMusic>();
}

}  // namespace game
