/*
 * Adds the map and port component types to the registry shared through Instance(). A new component
 * type for these scenes needs its own line here, and the call has to come before a scene that uses
 * them is loaded.
 */
#include "game/map/MapComponents.h"

#include "engine/core/ComponentType.h"
#include "game/map/CheckBox.h"
#include "game/map/ExitPort.h"
#include "game/map/Gateway.h"
#include "game/map/LevelsManager.h"
#include "game/map/Map.h"
#include "game/map/Port.h"
#include "game/map/PortManager.h"
#include "game/map/PortMusic.h"

namespace game {

void RegisterMapComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<Map>();
    registry.Register<LevelsManager>();
    registry.Register<Port>();
    registry.Register<CheckBox>();
    registry.Register<ExitPort>();
    registry.Register<PortManager>();
    registry.Register<Gateway>();
    registry.Register<PortMusic>();
}

}  // namespace game
