/*
 * Runs the main menu around one index, currentPirateID: paging, buying and play change or read it,
 * and Render redraws the page from it. Coins, ownership and the chosen pirate are kept in the
 * preferences store, not in fields, so each redraw reads what is saved at that moment. OnStart
 * must run first, since it fetches the roster that the page code uses without a null test. Levels
 * learn which pirate to make from the number saved here.
 */
#include "game/meta/MenuManager.h"

#include <cstdio>

#include "engine/data/FieldTraits.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/services/AdService.h"
#include "engine/services/GamesService.h"
#include "game/meta/LangManager.h"
#include "game/meta/PiratesList.h"
#include "game/meta/Store.h"
#include "game/meta/StorePage.h"
#include "game/pirate/Pirate.h"
#include "game/pirate/PirateStats.h"
#include "game/services/AdIds.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPS.h"
#include "game/shared/PirateStat.h"
#include "game/shared/SavedKeys.h"
#include "game/shared/SavedTotal.h"
#include "game/shared/SavedUpgradeSum.h"

namespace game {
namespace {

constexpr const char* kLevelsScene = "levels";
constexpr const char* kDemoScene = "map6";
// PlayDemo saves this id as the current pirate without asking whether it is owned.
constexpr int kDemoPirate = 5;

// Seven significant digits at most, without trailing zeros: 120, 2.5.
std::string StatText(float value) {
    char text[32];
    // Seven digits hide the noise of widening a float: 0.1f is 0.10000000149 as a double but
    // prints as "0.1". From 10000000 upwards the format turns to an exponent, as in "1e+07". Both
    // forms fit the buffer easily.
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

// A reference the scene left unset is skipped, so callers need no test of their own.
void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void MenuManager::Describe(engine::TypeBuilder<MenuManager>& type) {
    // OnStart takes the roster from the menu's own object and uses it unchecked, hence the
    // declared need.
    type.Needs<PiratesList>()
        .Field("Steam", &MenuManager::Steam)
        .Field("Water", &MenuManager::Water)
        .Field("notification", &MenuManager::notification)
        .Field("notifText", &MenuManager::notifText)
        .Field("pirateName", &MenuManager::pirateName)
        .Field("rateNotification", &MenuManager::rateNotification)
        .Field("coinsText", &MenuManager::coinsText)
        .Field("currentImage", &MenuManager::currentImage)
        .Field("priceText", &MenuManager::priceText)
        .Field("description", &MenuManager::description)
        .Operation("changePage", &MenuManager::changePage)
        .Operation("_play", &MenuManager::_play)
        .Operation("PlayDemo", &MenuManager::PlayDemo)
        .Operation("BuyPirate", &MenuManager::BuyPirate)
        .Operation("_YesRate", &MenuManager::_YesRate)
        .Operation("_closeNotif", &MenuManager::_closeNotif)
        .Operation("openWebsite", &MenuManager::openWebsite)
        .Operation("_showLeaderboard", &MenuManager::_showLeaderboard)
        .Operation("_showAchivements", &MenuManager::_showAchivements)
        .Operation("hideMenuUI", &MenuManager::hideMenuUI);
}

int MenuManager::cash() const {
    return PlayableTotal(Subsystem<engine::PreferencesStore>().GetInt(SavedKeys::kCash));
}

void MenuManager::SetCash(int value) {
    Subsystem<engine::PreferencesStore>().SetInt(SavedKeys::kCash, value);
    RenderCoins();
}

Pirate* MenuManager::currentPirate() const { return CurrentPirate.Get(); }

// Keeps the template, its stats and the saved number in step. Render calls this for each page it
// draws, so paging alone already changes the saved number, whether or not the pirate is owned.
void MenuManager::SetCurrentPirate(Pirate& pirate) {
    CurrentPirate = pirate;
    pirateStats = pirate.GetComponent<PirateStats>();
    Subsystem<engine::PreferencesStore>().SetInt(SavedKeys::kCurrentPirate, pirate.number);
}

bool MenuManager::IsOwned(int id) const {
    return Subsystem<engine::PreferencesStore>().GetInt(SavedKeys::Unlocked(id)) != 0;
}

void MenuManager::PlayClick() {
    if (audioSource) audioSource->Play();
}

// Without a Store in the tree nothing opens.
void MenuManager::OpenStore() {
    if (Store* store = tree().FindFirst<Store>()) store->showStoreUI();
}

void MenuManager::OnStart() {
    Subsystem<engine::AdService>().Initialize(AdIds::applicationId);
    GPS::initialize();
    audioSource = GetComponent<engine::AudioSource>();
    pirateList = GetComponent<PiratesList>();
    // Writes the playable total back, so the saved number and the shown one agree from the start.
    SetCash(cash());
    SetLastUnlockedPirate();
    RenderCoins();
    Render();
    // Looks only: the draws of play stay as they were.
    engine::Random& random = tree().cosmeticRandom();
    // The two draws are separate, so a menu may get both decorations, one or neither.
    if (random.Range(0, 5) == 1) StartRoutine(ShowSteam());
    if (random.Range(0, 7) == 1) StartRoutine(ShowWater());
}

// Searches from the highest id down, so the page opens on the last pirate unlocked in roster
// order, not the one bought most recently: with 0, 1 and 3 unlocked it picks 3. If no flag is
// found, currentPirateID keeps its value.
void MenuManager::SetLastUnlockedPirate() {
    auto& prefs = Subsystem<engine::PreferencesStore>();
    for (int id = pirateList->lastId(); id >= 0; --id)
        if (prefs.GetInt(SavedKeys::Unlocked(id)) == 1) {
            currentPirateID = id;
            return;
        }
}

void MenuManager::RenderCoins() {
    if (coinsText) coinsText->SetText(std::to_string(cash()));
}

void MenuManager::Render() {
    RenderCoins();
    Pirate* pirate = pirateList->PirateOf(currentPirateID);
    // With no template for the id, the coins are fresh but the rest of the page stays as it was.
    if (!pirate) return;
    // Must come before RenderDescription, which takes its base values from the pirateStats set
    // here.
    SetCurrentPirate(*pirate);
    if (pirateName) pirateName->SetText(pirate->myName);
    if (currentImage) {
        // The template is read, never made: none of its code runs.
        const auto* renderer = pirate->object().GetComponentInChildren<engine::SpriteRenderer>(true);
        // A template without a renderer clears the picture, so the previous pirate's image does
        // not remain under a new name.
        currentImage->sprite = renderer ? renderer->sprite : nullptr;
        currentImage->preserveAspect = true;
    }
    RenderDescription();
    RenderBuyButton();
}

void MenuManager::RenderDescription() {
    if (!description || !pirateStats) return;
    const PirateStats& base = *pirateStats;
    const engine::PreferencesStore& prefs = Subsystem<engine::PreferencesStore>();
    // As a level adds the sums to the pirate it makes.
    auto line = [&](const MutlilanguageString& label, PirateStat stat, float value) {
        // The template holds base values only, so the saved upgrades are added for display: a base
        // health of 100 with a sum of 20 shows "Health: 120". The template itself is not changed.
        const int sum = SavedUpgradeSum(prefs, currentPirateID, stat, value);
        return LangManager::getTranslatedText(label) + StatText(value + static_cast<float>(sum));
    };
    // Every label after health starts with a line break, which makes one text of five lines. The
    // percent sign belongs to luck, the last.
    description->SetText(line(LangManager::health, PirateStat::Health, base.maxHealth) +
                         line(LangManager::damage, PirateStat::Damage, base.damage) +
                         line(LangManager::protection, PirateStat::Protection, base.protection) +
                         line(LangManager::critical, PirateStat::SpecialDamage, base.specialDamage) +
                         line(LangManager::luck, PirateStat::Luck, base.specialRating) + "%");
}

void MenuManager::RenderBuyButton() {
    if (!priceText) return;
    const bool owned = IsOwned(currentPirateID);
    // The price text sits inside the button, so switching its parent hides both. This also keeps
    // an owned pirate from being bought again, since BuyPirate does not test ownership.
    if (engine::SceneObject* button = priceText->parent()) button->SetActive(!owned);
    if (owned) return;
    // `at` throws for an id without a price; the roster check, which demands at least as many
    // prices as pirates, rules that out for ids on the list.
    if (auto* text = priceText->GetComponent<engine::UiText>())
        text->SetText(std::to_string(pirateList->price.at(currentPirateID)));
}

// Pages stop at both ends instead of wrapping: with a last id of 4, "next" on 4 stays on 4 without
// a click. The page is redrawn either way.
void MenuManager::changePage(bool isNext) {
    if (isNext && currentPirateID < pirateList->lastId()) {
        ++currentPirateID;
        PlayClick();
    } else if (!isNext && currentPirateID > 0) {
        --currentPirateID;
        PlayClick();
    }
    Render();
}

void MenuManager::_play() {
    PlayClick();
    // Play goes on only with an owned pirate. Otherwise the menu returns to the last unlocked one,
    // and Render saves his number, so a second press can start.
    if (IsOwned(currentPirateID)) {
        Subsystem<engine::PreferencesStore>().SetInt(SavedKeys::kCurrentPirate, currentPirateID);
        tree().LoadScene(kLevelsScene);
        return;
    }
    SetLastUnlockedPirate();
    Render();
}

void MenuManager::PlayDemo() {
    PlayClick();
    Subsystem<engine::PreferencesStore>().SetInt(SavedKeys::kCurrentPirate, kDemoPirate);
    tree().LoadScene(kDemoScene);
}

void MenuManager::BuyPirate() {
    PlayClick();
    const int price = pirateList->price.at(currentPirateID);
    // Having exactly the price is enough: 10 coins buy a pirate for 10 and leave 0. With 9 the
    // store opens and nothing is saved.
    if (cash() < price) {
        OpenStore();
        return;
    }
    SetCash(cash() - price);
    auto& prefs = Subsystem<engine::PreferencesStore>();
    // The unlock has to be saved before Render, which reads it to decide whether the buy button is
    // still shown.
    prefs.SetInt(SavedKeys::Unlocked(currentPirateID), 1);
    prefs.SetInt(SavedKeys::kCurrentPirate, currentPirateID);
    Render();
    Subsystem<engine::GamesService>().IncrementAchievement(GPGSIds::achievement_captain, 1, {});
    showRateNotif();
}

// Asked after each purchase until the rated flag is set, which only _YesRate does in this class.
void MenuManager::showRateNotif() {
    if (Subsystem<engine::PreferencesStore>().GetInt(SavedKeys::kIsRated) == 0) Show(rateNotification, true);
}

void MenuManager::_YesRate() {
    PlayClick();
    Subsystem<engine::Device>().OpenUrl(StorePage::address);
    Subsystem<engine::PreferencesStore>().SetInt(SavedKeys::kIsRated, 1);
    Show(rateNotification, false);
}

// Leaves the rated flag alone, so the next purchase brings the prompt back.
void MenuManager::_closeNotif() {
    PlayClick();
    Show(rateNotification, false);
}

void MenuManager::openWebsite(const std::string& adress) {
    PlayClick();
    Subsystem<engine::Device>().OpenUrl(adress);
}

// The empty callback means nothing here reacts to how the sign-in ends; the calling button goes on
// to ask for its screen.
void MenuManager::SignInForScreens() {
    auto& games = Subsystem<engine::GamesService>();
    if (games.IsSignedIn()) return;
    games.SignIn({});
    GPS::isInitialized = true;
}

void MenuManager::_showLeaderboard() {
    PlayClick();
    SignInForScreens();
    Subsystem<engine::GamesService>().ShowLeaderboards();
}

void MenuManager::_showAchivements() {
    PlayClick();
    SignInForScreens();
    Subsystem<engine::GamesService>().ShowAchievements();
}

void MenuManager::hideMenuUI(engine::Ref<engine::SceneObject> menu) {
    PlayClick();
    Show(menu, false);
}

// The wait counts from the menu's start, where the routine is begun. If both decorations were
// drawn, the water comes first, at 3.5 seconds against 6.
engine::Routine MenuManager::ShowSteam() {
    co_await engine::WaitSeconds(6.0);
    Show(Steam, true);
}

engine::Routine MenuManager::ShowWater() {
    co_await engine::WaitSeconds(3.5);
    Show(Water, true);
}

}  // namespace game
