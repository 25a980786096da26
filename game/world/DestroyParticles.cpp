/*
 * Starts its countdown on creation, then destroys the whole object it sits on, not just this
 * component.
 */
#include "game/world/DestroyParticles.h"

#include "engine/runtime/Engine.h"

namespace game {
namespace {

constexpr double kLifetime = 2.0;  // scaled seconds

}  // namespace

void DestroyParticles::OnCreate() { StartRoutine(RemoveLater()); }

engine::Routine DestroyParticles::RemoveLater() {
    co_await engine::WaitSeconds(kLifetime);
    tree().Destroy(object());
}

}  // namespace game
