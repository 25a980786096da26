#pragma once

#include <array>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/shared/PirateStat.h"

namespace game {

class Pirate;
class PirateStats;
class PiratesList;

// The main menu: the coins, the roster page of the shown pirate (picture, name, stats, buy
// button), paging, buying, play and the demo, the rating prompt, the games service's screens,
// and two decorations that may turn up a while after the menu opens.
class MenuManager : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "MenuManager";
    static void Describe(engine::TypeBuilder<MenuManager>& type);

    engine::Ref<engine::SceneObject> Steam;  // shown by ShowSteam
    engine::Ref<engine::SceneObject> Water;  // shown by ShowWater
    engine::Ref<engine::SceneObject> notification;  // the upgrade confirmation window
    engine::Ref<engine::UiText> notifText;
    engine::Ref<engine::UiText> pirateName;
    engine::Ref<engine::SceneObject> rateNotification;
    engine::Ref<engine::AudioSource> audioSource;  // the click, which the upgrades play too
    engine::Ref<PiratesList> pirateList;
    engine::Ref<PirateStats> pirateStats;  // the shown template's: base values only
    int currentPirateID = 0;
    engine::Ref<engine::UiText> coinsText;
    engine::Ref<engine::UiImage> currentImage;
    engine::Ref<engine::SceneObject> priceText;  // carries the price's text; its parent is the buy button
    engine::Ref<engine::UiText> description;

    // The saved coins, read at this moment; writing saves them and shows them.
    int cash() const;
    void SetCash(int value);
    // The shown pirate's template; setting it saves his number as the one levels make.
    Pirate* currentPirate() const;
    void SetCurrentPirate(Pirate& pirate);

    bool IsOwned(int id) const;

    void RenderCoins();
    // The page of the shown pirate.
    void Render();

    // ---- Bound to buttons; each plays the click first.
    void changePage(bool isNext);
    void _play();
    void PlayDemo();
    void BuyPirate();
    void _YesRate();
    void _closeNotif();
    void openWebsite(const std::string& adress);
    void _showLeaderboard();
    void _showAchivements();
    void hideMenuUI(engine::Ref<engine::SceneObject> menu);

    // Opens the coin store window, for what costs more than the player has.
    void OpenStore();
    void PlayClick();

    void OnStart() override;

private:
    void SetLastUnlockedPirate();
    void RenderDescription();
    void RenderBuyButton();
    void showRateNotif();
    void SignInForScreens();
    engine::Routine ShowSteam();
    engine::Routine ShowWater();

    engine::Ref<Pirate> CurrentPirate;
};

}  // namespace game
