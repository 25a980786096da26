#include "game/meta/MetaComponents.h"

#include "engine/core/ComponentType.h"
#include "game/meta/SceneButton.h"

namespace game {

void RegisterMetaComponents() { engine::ComponentRegistry::Instance().Register<SceneButton>(); }

}  // namespace game
