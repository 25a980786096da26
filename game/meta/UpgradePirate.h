#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace game {

class MenuManager;

// The main menu's stat upgrades: a stat's button offers one upgrade of the shown pirate in the
// menu's confirmation window, whose buttons buy it or decline it. What an upgrade adds and
// costs follows from the pirate's base value of the stat and his id, never from how many were
// bought; each stat of each pirate takes five.
class UpgradePirate : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "UpgradePirate";
    static void Describe(engine::TypeBuilder<UpgradePirate>& type);

    // The offer, from the window's opening to the answer.
    std::string pararmeter;  // the stat as the offer names it
    int price = 0;
    int delta = 0;
    int currentPararmeter = 0;  // a PirateStat
    engine::Ref<MenuManager> menuManager;

    // ---- Bound to buttons. Upgrade takes the stat's index.
    void Upgrade(int state);
    void ApplyUpgrade();
    void DisableUpgrade();

    void OnCreate() override;

private:
    void CaculateDeltaImprovements(const std::string& parameterName, int deltaValue, float rawPrice);
    int GetUpgradedGapsCount() const;
};

}  // namespace game
