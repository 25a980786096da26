/*
 * Registers Ads with the same registry that holds the pirate's component types.
 */
#include "game/services/ServiceComponents.h"

#include "engine/core/ComponentType.h"
#include "game/services/Ads.h"

namespace game {

void RegisterServiceComponents() { engine::ComponentRegistry::Instance().Register<Ads>(); }

}  // namespace game
