/*
 * Draws campaign progress on the world map once, at creation, from the saved highest unlocked
 * level. Each port is either tinted as locked, left as it is while in progress, or, when won,
 * handed to ShowPath, which reveals the path and moves the ship.
 */
#include "game/map/Map.h"

#include <string>

#include "engine/data/FieldTraits.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/shared/UnlockedLevels.h"

namespace game {

namespace {

// Every port has its path and its ship point, whether or not play ever shows them.
void RequireEveryPort(const std::vector<engine::Ref<engine::SceneObject>>& list) {
    // Only a shortage is an error; extra entries pass and are not used. The check counts entries
    // and does not look for empty references, which is why Holds tests them again.
    if (list.size() < static_cast<size_t>(Map::kPorts))
        throw engine::FieldError("expected an entry for each of the " + std::to_string(Map::kPorts) +
                                 " ports, found " + std::to_string(list.size()));
}

// Checks the upper bound only: the index must not be negative, which holds for the loop in
// OnCreate.
bool Holds(const std::vector<engine::Ref<engine::SceneObject>>& list, int index) {
    return index < static_cast<int>(list.size()) && list[index];
}

}  // namespace

void Map::Describe(engine::TypeBuilder<Map>& type) {
    type.Field("path", &Map::path, [](const Map& map) { RequireEveryPort(map.path); })
        .Field("shipPoints", &Map::shipPoints, [](const Map& map) { RequireEveryPort(map.shipPoints); })
        .Field("ship", &Map::ship)
        .Field("lockedColor", &Map::lockedColor);
}

void Map::OnCreate() {
    const int unlocked = SavedUnlockedLevels(Subsystem<engine::PreferencesStore>());
    const std::vector<engine::UiImage*> ports = object().GetComponentsInChildren<engine::UiImage>(true);
    for (int port = 0; port < kPorts; ++port) {
        // With 8 unlocked, port 0 is won (8 >= 8), port 1 is open but not won (8 < 16), and ports
        // 2 and 3 are tinted (8 < 16, 8 < 24).
        if (unlocked < kLevelsPerPort * port) {
            if (port < static_cast<int>(ports.size())) ports[port]->color = lockedColor;
        } else if (unlocked >= kLevelsPerPort * port + kLevelsPerPort) {
            ShowPath(port);
        }
    }
}

// Called in rising port order, so each won port overrides the ship's placement from the one before
// and the last one stands.
void Map::ShowPath(int port) {
    if (Holds(path, port)) path[port]->SetActive(true);
    if (!ship || !Holds(shipPoints, port)) return;
    auto* placed = ship->GetComponent<engine::RectTransform>();
    const auto* point = shipPoints[port]->GetComponent<engine::RectTransform>();
    if (placed && point) {
        placed->anchorMin = point->anchorMin;
        placed->anchorMax = point->anchorMax;
        placed->anchoredPosition = point->anchoredPosition;
    }
    // Also reached when a missing RectTransform kept the ship from being moved.
    ship->transform().SetLocalScale({1.0f, 1.0f});
}

}  // namespace game
