/*
 * Hands the menus' component types to the one shared registry in a single call. It belongs before
 * the loading of any scene that names one of these types.
 */
#include "game/meta/MetaComponents.h"

#include "engine/core/ComponentType.h"
#include "game/meta/DailyReward.h"
#include "game/meta/DamagedSaveNotice.h"
#include "game/meta/MenuManager.h"
#include "game/meta/PiratesList.h"
#include "game/meta/PreMainMenu.h"
#include "game/meta/SetLanguage.h"
#include "game/meta/Store.h"
#include "game/meta/UpgradePirate.h"
#include "game/meta/bgMusic.h"

namespace game {

void RegisterMetaComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    // Each type needs a line of its own here. PiratesList precedes MenuManager, which declares a
    // need for it.
    registry.Register<PiratesList>();
    registry.Register<MenuManager>();
    registry.Register<UpgradePirate>();
    registry.Register<DamagedSaveNotice>();
    registry.Register<SetLanguage>();
    registry.Register<Store>();
    registry.Register<DailyReward>();
    registry.Register<PreMainMenu>();
    registry.Register<bgMusic>();
}

}  // namespace game
