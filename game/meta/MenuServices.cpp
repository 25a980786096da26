/*
 * Makes the same two service calls that MenuManager's start opens with, in the same order.
 */
#include "game/meta/MenuServices.h"

#include "engine/runtime/Engine.h"
#include "engine/services/AdService.h"
#include "game/services/AdIds.h"
#include "game/services/GPS.h"

namespace game {

void MenuServices::OnStart() {
    Subsystem<engine::AdService>().Initialize(AdIds::applicationId);
    GPS::initialize();
}

}  // namespace game
