#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (created_) engine().RefreshTakingPart(*this);
}

bool Behaviour::isActiveAndEnabled() const { return taking_part_; }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return engine().routines().Start(*this, std::move(routine));
}

void Behaviour::StopAllRoutines() { engine().routines().StopAllOwnedBy(*this); }

}  // namespace engine
