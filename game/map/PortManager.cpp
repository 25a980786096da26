#include "game/map/PortManager.h"

#include <string>

#include "engine/data/FieldTraits.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiText.h"
#include "game/map/WholeNumber.h"

namespace game {

void PortManager::Describe(engine::TypeBuilder<PortManager>& type) {
    type.Needs<engine::UiText>().Operation("_clickOnLevel", &PortManager::_clickOnLevel);
}

void PortManager::_clickOnLevel() {
    const std::optional<int> label = WholeNumber(GetComponent<engine::UiText>()->text);
    // Levels are counted from 1 on their buttons: "0" or below names none.
    if (!label || *label < 1) return;
    tree().LoadScene("map" + std::to_string(*label - 1));
}

}  // namespace game
