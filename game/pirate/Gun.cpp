#include "game/pirate/Gun.h"

#include "engine/data/FieldTraits.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "game/level/ResourceHolder.h"
#include "game/pirate/InputSystem.h"
#include "game/pirate/Pirate.h"
#include "game/shared/BelongsToPirate.h"
#include "game/shared/ITakeDamage.h"

namespace game {

void Gun::Describe(engine::TypeBuilder<Gun>& type) {
    type.Field("originPoint", &Gun::originPoint).Field("distance", &Gun::distance);
}

std::optional<engine::RaycastHit> Gun::GetRaycast() const {
    const engine::PhysicsWorld& physics = Subsystem<engine::PhysicsWorld>();
    const engine::Vec2 muzzle = Muzzle();
    // A ray does not hit a shape it starts in, so what the muzzle is inside is asked for apart.
    for (engine::Collider* holder : physics.OverlapCircle(muzzle, 0.0f))
        if (TargetOf(*holder)) return engine::RaycastHit{holder, muzzle, -Facing(), 0.0f};
    return physics.RayCast(muzzle, Facing(), distance);
}

ITakeDamage* Gun::TargetOf(const engine::Collider& collider) {
    if (PirateOf(collider)) return nullptr;
    return collider.GetComponent<ITakeDamage>();
}

engine::Vec2 Gun::Muzzle() const { return originPoint ? originPoint->transform().position() : transform().position(); }

engine::Vec2 Gun::RayEnd() const { return Muzzle() + Facing() * distance; }

engine::Vec2 Gun::Facing() const {
    // The pirate is drawn facing right until his first turn, so that is where he aims.
    const Pirate* current = ResourceHolder::pirate.Get();
    const bool left = current && current->inputSystem && current->inputSystem->GetDirection() < 0;
    return {left ? -1.0f : 1.0f, 0.0f};
}

}  // namespace game
