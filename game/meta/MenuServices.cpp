#include "game/meta/MenuServices.h"

#include "engine/core/Engine.h"
#include "engine/services/AdService.h"
#include "game/services/AdIds.h"
#include "game/services/GPS.h"

namespace game {

void MenuServices::OnStart() {
    engine().ads().Initialize(AdIds::applicationId);
    GPS::initialize();
}

}  // namespace game
