#pragma once

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

// Once a day, by the day of the month alone, the main menu offers a reward from a cycle of five
// (1, 2, 3, 5 and 8 coins). The day counts as used when the window opens; the cycle moves on
// only when a reward is collected, so a day without play neither breaks nor resets it.
class DailyReward : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "DailyReward";
    static constexpr std::array<int, 5> kRewards{1, 2, 3, 5, 8};
    static void Describe(engine::TypeBuilder<DailyReward>& type);

    engine::Ref<engine::SceneObject> dailyMenuUI;  // the window, hidden until offered
    int currentDay = 0;                            // the offered reward's place in the cycle
    std::vector<engine::Ref<engine::SceneObject>> glow;  // each day's highlight, hidden until offered

    // The window's collect button; it plays no sound of its own.
    void clickCollectUI();

    void OnStart() override;

private:
    void AddCoins(int delta);
};

}  // namespace game
