/*
 * Opens the port named by the button's own label if the saved progress allows it, and leads back
 * to the main menu.
 */
#include "game/map/LevelsManager.h"

#include <string>

#include "engine/data/FieldTraits.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiText.h"
#include "game/map/WholeNumber.h"
#include "game/map/Map.h"
#include "game/shared/UnlockedLevels.h"

namespace game {

void LevelsManager::Describe(engine::TypeBuilder<LevelsManager>& type) {
    // Declares the label as required, since _clickOnLevel uses it without a null check.
    type.Needs<engine::UiText>()
        .Operation("_clickOnLevel", &LevelsManager::_clickOnLevel)
        .Operation("_close", &LevelsManager::_close);
}

void LevelsManager::_clickOnLevel() {
    const std::optional<int> label = WholeNumber(GetComponent<engine::UiText>()->text);
    if (!label) return;
    // Stored before the range check, so a rejected label such as "9" still leaves its index, 8,
    // here.
    number = *label - 1;
    // Only the chart's four ports have scenes.
    if (number < 0 || number >= Map::kPorts) return;
    const int unlocked = SavedUnlockedLevels(Subsystem<engine::PreferencesStore>());
    // With eight levels to a port, label "3" gives index 2 and needs an unlocked level of at least
    // 16. The arena port skips this test.
    if (number == kArenaPort || unlocked >= Map::kLevelsPerPort * number)
        tree().LoadScene("port" + std::to_string(number));
}

void LevelsManager::_close() { tree().LoadScene("main"); }

}  // namespace game
