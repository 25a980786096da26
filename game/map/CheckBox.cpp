#include "game/map/CheckBox.h"

#include <string>

#include "engine/data/FieldTraits.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Engine.h"
#include "game/map/Port.h"
#include "game/shared/BelongsToPirate.h"

namespace game {

void CheckBox::Describe(engine::TypeBuilder<CheckBox>& type) { type.Field("number", &CheckBox::number); }

void CheckBox::OnStart() {
    // Every Port has read the saved count on creation, before any scene start.
    port_ = tree().FindFirst<Port>();
    if (!Open()) object().SetActive(false);
}

bool CheckBox::Open() const {
    // Outside a port only the first level is open, as for a new player.
    const int unlocked = port_ ? port_->countUnlockedLevels : 0;
    return unlocked >= number - 1;
}

void CheckBox::OnTriggerEnter(engine::Collider& other) {
    if (!PirateOf(other) || !Open()) return;
    tree().LoadScene("map" + std::to_string(number - 1));
}

}  // namespace game
