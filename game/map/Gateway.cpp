/*
 * Passes the pirate's entry on as a click on the linked button; other colliders, or an empty
 * button reference, have no effect.
 */
#include "game/map/Gateway.h"

#include "engine/data/FieldTraits.h"
#include "engine/physics/Collider.h"
#include "game/shared/BelongsToPirate.h"

namespace game {

void Gateway::Describe(engine::TypeBuilder<Gateway>& type) { type.Field("button", &Gateway::button); }

void Gateway::OnTriggerEnter(engine::Collider& other) {
    if (button && PirateOf(other)) button->Click();
}

}  // namespace game
