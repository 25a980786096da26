#include "game/meta/MetaComponents.h"

#include "engine/core/ComponentType.h"
#include "game/meta/DailyReward.h"
#include "game/meta/DamagedSaveNotice.h"
#include "game/meta/MenuServices.h"
#include "game/meta/SceneButton.h"
#include "game/meta/SetLanguage.h"
#include "game/meta/Store.h"

namespace game {

void RegisterMetaComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<SceneButton>();
    registry.Register<MenuServices>();
    registry.Register<DamagedSaveNotice>();
    registry.Register<SetLanguage>();
    registry.Register<Store>();
    registry.Register<DailyReward>();
}

}  // namespace game
