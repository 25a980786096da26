#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/physics/Body.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/services/GamesService.h"
#include "engine/system/AudioClip.h"
#include "engine/system/Log.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/meta/LangManager.h"
#include "game/meta/MenuManager.h"
#include "game/meta/PiratesList.h"
#include "game/meta/Store.h"
#include "game/meta/UpgradePirate.h"
#include "game/pirate/Pirate.h"
#include "game/pirate/PirateStats.h"
#include "game/pirate/PlatformerHandle.h"
#include "game/pirate/ShipHandle.h"
#include "game/pirate/Spawn.h"
#include "game/services/GPS.h"

namespace game::testing {

struct RosterPirate {
    std::string name;
    float maxHealth, damage, protection, specialDamage, specialRating;
};

// The main menu as its scene file lays it out, built in code: the menu's object with its click,
// roster, upgrades and the texts, picture, buy button and windows it fills; a coin store; and
// the scenes it leads to, "map0" making the saved pirate as a level does. Nine pirates whose
// base stats and prices rise with their id; pirate 3 shares pirate 0's damage.
class MainMenuScene : public GameTest {
protected:
    static constexpr int kPrices[] = {0, 10, 20, 30, 40, 50, 60, 70, 80};

    MainMenuScene() {
        engine::Log::SetEchoToStderr(false);
        GPS::Bind(&engine);
        LangManager::Bind(&engine.device());
        engine.games().SetReportListener([this](const std::string& op, const std::string& id, double value) {
            reports.push_back(op + " " + id + " " + std::to_string(static_cast<int>(value)));
        });
        engine.ads().SetEventListener([this](const std::string& op) { reports.push_back("ad " + op); });
        engine.device().SetUrlWatcher([this](const std::string& address) { opened.push_back(address); });
        for (int id = 0; id < 9; ++id) {
            const float n = static_cast<float>(id);
            const RosterPirate pirate{"Pirate " + std::to_string(id), 100.0f + 10.0f * n, id == 3 ? 10.0f : 10.0f + n,
                                      2.0f + n, 20.0f + 2.0f * n, 5.0f + n};
            engine.RegisterTemplate("pirate" + std::to_string(id),
                                    [id, pirate](engine::SceneObject& root) { BuildPirate(root, id, pirate); });
        }
        engine.RegisterScene("main", [](engine::SceneTree& scene) { BuildMenu(scene); });
        for (const char* name : {"levels", "map6"}) engine.RegisterScene(name, [](engine::SceneTree&) {});
        engine.RegisterScene("map0", [](engine::SceneTree& scene) {
            scene.CreateObject("Spawn").AddComponent<Spawn>().pirates = Templates(scene);
        });
    }
    ~MainMenuScene() override { engine::Log::SetEchoToStderr(true); }

    // Opens the menu and runs its first frame, so its scene start has run.
    MenuManager& Open() {
        engine.LoadSceneNow("main");
        driver.RunFrames(1);
        return menu();
    }
    MenuManager& menu() { return *engine.FindFirst<MenuManager>(); }
    UpgradePirate& upgrades() { return *engine.FindFirst<UpgradePirate>(); }
    engine::PreferencesStore& prefs() { return engine.prefs(); }
    const std::string& Text(const engine::Ref<engine::UiText>& text) { return text->text; }
    bool BuyButtonShows() { return menu().priceText->parent()->activeSelf(); }
    bool StoreShows() { return engine.FindFirst<Store>()->store->activeSelf(); }
    // Whether the menu's click started since the last look.
    bool Clicked() {
        engine::AudioSource& click = *menu().audioSource;
        const bool playing = click.isPlaying();
        click.Stop();
        return playing;
    }
    // The scene a load asked for during the last call, once the next frame has loaded it.
    std::string SceneAfterAFrame() {
        driver.RunFrames(1);
        return engine.activeSceneName();
    }

    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    std::vector<std::string> reports;  // "op id value" of the games service, "ad op" of the ads
    std::vector<std::string> opened;   // addresses sent to the browser

private:
    static std::vector<engine::Ref<engine::SceneObject>> Templates(engine::SceneTree& scene) {
        std::vector<engine::Ref<engine::SceneObject>> pirates;
        // Templates are handed out read-only; the roster and the spawner only read them.
        for (int id = 0; id < 9; ++id)
            pirates.push_back(const_cast<engine::SceneObject*>(scene.FindTemplate("pirate" + std::to_string(id))));
        return pirates;
    }

    static void BuildPirate(engine::SceneObject& root, int id, const RosterPirate& base) {
        root.AddComponent<engine::Body>();
        auto& pirate = root.AddComponent<Pirate>();
        pirate.number = id;
        pirate.myName = base.name;
        auto& stats = root.AddComponent<PirateStats>();
        stats.maxHealth = base.maxHealth;
        stats.damage = base.damage;
        stats.protection = base.protection;
        stats.specialDamage = base.specialDamage;
        stats.specialRating = base.specialRating;
        root.AddComponent<PlatformerHandle>();
        root.AddComponent<ShipHandle>();
        // The picture is below the template's root.
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = "pirate" + std::to_string(id) + "/idle0";
        root.CreateChild("Look").AddComponent<engine::SpriteRenderer>().sprite = sprite;
    }

    template <class T>
    static T& Ui(engine::SceneTree& scene, const char* name, engine::SceneObject* parent) {
        return scene.CreateObject(name, parent).AddComponent<T>();
    }
    static engine::SceneObject& Hidden(engine::SceneTree& scene, const char* name, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = scene.CreateObject(name, parent);
        object.SetActive(false);
        return object;
    }
    static std::shared_ptr<const engine::AudioClip> Click() {
        return std::make_shared<engine::AudioClip>(engine::AudioClip{"click", std::vector<float>(4410, 0.1f)});
    }

    static void BuildMenu(engine::SceneTree& scene) {
        engine::SceneObject& object = scene.CreateObject("Menu");
        object.AddComponent<engine::AudioSource>().clip = Click();
        auto& roster = object.AddComponent<PiratesList>();
        roster.pirates = Templates(scene);
        roster.price.assign(std::begin(kPrices), std::end(kPrices));
        auto& menu = object.AddComponent<MenuManager>();
        object.AddComponent<UpgradePirate>();
        menu.Steam = Hidden(scene, "Steam");
        menu.Water = Hidden(scene, "Water");
        engine::SceneObject& notification = Hidden(scene, "UpgradeWindow", &object);
        menu.notification = notification;
        menu.notifText = Ui<engine::UiText>(scene, "UpgradeOffer", &notification);
        menu.pirateName = Ui<engine::UiText>(scene, "PirateName", &object);
        menu.rateNotification = Hidden(scene, "RateWindow", &object);
        menu.coinsText = Ui<engine::UiText>(scene, "Coins", &object);
        menu.currentImage = Ui<engine::UiImage>(scene, "PirateImage", &object);
        engine::SceneObject& buy = scene.CreateObject("BuyButton", &object);
        engine::SceneObject& price = scene.CreateObject("PriceText", &buy);
        price.AddComponent<engine::UiText>();
        menu.priceText = price;
        menu.description = Ui<engine::UiText>(scene, "Description", &object);

        engine::SceneObject& storeObject = scene.CreateObject("StoreWindow");
        storeObject.AddComponent<engine::AudioSource>().clip = Click();
        auto& store = storeObject.AddComponent<Store>();
        store.store = Hidden(scene, "StoreMenu", &storeObject);
        store.loadingMenu = Hidden(scene, "LoadingMenu", &storeObject);
    }
};

}  // namespace game::testing
