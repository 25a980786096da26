/*
 * Loads the "levels" scene when any collider enters, with no check for the pirate.
 */
#include "game/map/ExitPort.h"

#include "engine/runtime/Engine.h"

namespace game {

void ExitPort::OnTriggerEnter(engine::Collider&) { tree().LoadScene("levels"); }

}  // namespace game
