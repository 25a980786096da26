/*
 * Switches a behaviour on or off and hands its routines to the tree's scheduler, with the
 * behaviour as owner.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/SceneTree.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before creation only the flag changes.
    if (created_) tree().RefreshTakingPart(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return tree().routines().Start(*this, std::move(routine));
}

void Behaviour::StopAllRoutines() { tree().routines().StopAllOwnedBy(*this); }

}  // namespace engine
