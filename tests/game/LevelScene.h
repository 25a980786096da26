/*
 * Writes level scenes and a pirate template as JSON files, so tests exercise the engine's own
 * loading and name lookup instead of objects built in code. SetUp registers the component types,
 * hooks the service listeners and writes the template; a test then calls AddLevel, loads that
 * scene and drives it with Press, EnterFinish and LeaveFinish. The accessors search the running
 * scene at each call, so they need a loaded level. What the services were told gathers in
 * adsRequested and reports for the whole test.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "WrittenScenes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentRegistration.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/runtime/Engine.h"
#include "engine/services/AdService.h"
#include "engine/services/GamesService.h"
#include "engine/system/Log.h"
#include "engine/ui/UiButton.h"
#include "game/level/LevelComponents.h"
#include "game/level/LevelController.h"
#include "game/level/ResourceHolder.h"
#include "game/level/UI.h"
#include "game/pirate/Pirate.h"
#include "game/pirate/PirateComponents.h"
#include "game/pirate/PirateHandle.h"
#include "game/services/GPS.h"
#include "game/services/ServiceComponents.h"
#include "game/world/WorldComponents.h"

namespace game::testing {

// Both flags only add objects in LevelObjects: platformer brings the background and the ground,
// ads brings the object tagged "Ad". The HUD carries the ship and the platformer panel either way.
struct LevelOptions {
    bool platformer = true;
    bool ads = true;
    int currentLevel = 0;  // the scene's setting
};

// Level scenes as the game's content has them: a level controller, a spawner with the pirate
// template, a HUD with its buttons bound by name, a finish zone, a crate with a body of its own
// and, for platformer levels, a parallax layer and the ground (its top at y = -0.5, where the
// pirate stands). Written as files, so the
// registered field and operation names are what the scenes use.
class LevelScene : public WrittenScenes {
protected:
    // Runs before each test. The component types have to be registered before a scene file naming
    // them is loaded, and the template has to be on disk before a spawner asks for it. The empty
    // "main" gives a load of that name something to open.
    void SetUp() override {
        RegisterLevelComponents();
        RegisterPirateComponents();
        RegisterWorldComponents();
        RegisterServiceComponents();
        engine.RegisterScene("main", [](engine::SceneTree&) {});
        GPS::Bind(&engine);
        // Opening the main menu leaves this flag set; setting it here lets a level run without
        // going through the menu first.
        GPS::isInitialized = true;
        engine.ads().SetEventListener([this](const std::string& op) {
            if (op == "interstitial_load") ++adsRequested;
        });
        // The cast drops the fraction, so a value of 2.9 is recorded as "2". An empty id leaves
        // two spaces in a row in the entry.
        engine.games().SetReportListener([this](const std::string& op, const std::string& id, double value) {
            reports.push_back(op + " " + id + " " + std::to_string(static_cast<int>(value)));
        });
        Write("templates/pirate.json", nlohmann::json{{"object", PirateTemplate()}});
    }
    // Only writes the file; loading it is a separate step for the test.
    void AddLevel(const std::string& name, const LevelOptions& options = {}) {
        WriteScene(name, LevelObjects(options));
    }

    // Looked up afresh, so after a scene change this gives the new controller. The result is
    // dereferenced unchecked: a level must be running, and for pirate() the spawner must have made
    // him.
    LevelController& level() { return *engine.FindFirst<LevelController>(); }
    Pirate& pirate() { return *engine.FindFirst<Pirate>(); }
    void Press(const std::string& operation) { Button(operation).Click(); }
    // Finds the button by the operation it is bound to, not by its object name, so
    // "NextLevelButtonUI" finds the one called Next. Throwing instead of returning null makes a
    // failed lookup end the test with the operation in the message.
    engine::UiButton& Button(const std::string& operation) {
        engine::UiButton* button = engine::FindButtonBoundTo(engine, operation);
        if (!button) throw std::runtime_error("no active button calls " + operation);
        return *button;
    }

    // The pirate walks (or floats) into the finish zone and stays for a frame.
    void EnterFinish() {
        // Setting the position moves him at once, with no walk in between. The trigger is noticed
        // only as frames run, hence the two frames. The zone is 2 by 4 around (10, 0), so a body
        // of radius 0.4 at its centre is wholly inside.
        pirate().transform().SetPosition(Object("Finish").transform().position());
        driver.RunFrames(2);
    }
    // The origin is clear of the zone, whose near edge is at x = 9: even the Reach trigger, 3
    // ahead with radius 0.5, ends at 3.5.
    void LeaveFinish() {
        pirate().transform().SetPosition({0.0f, 0.0f});
        driver.RunFrames(2);
    }

    // The text is compared only while the menu's own flag is on, and it must match in full.
    bool WinMenuShows(const std::string& reward) {
        return Object("WinMenu").activeSelf() && Component<engine::UiText>("Reward").text == reward;
    }

    engine::LogCapture log;
    int adsRequested = 0;
    std::vector<std::string> reports;  // "op id value", as the games service was told

private:
    // A reference to an object by its path from the scene root, such as "HUD/WinMenu/Reward". The
    // overload below also names a component, for fields that hold a UiText or UiImage instead of
    // the object.
    static nlohmann::json Target(const std::string& path) { return {{"object", path}}; }
    static nlohmann::json Target(const std::string& path, const std::string& component) {
        return {{"object", path}, {"component", component}};
    }
    // Each binding calls an operation on the HUD object, where the UI component sits; the event
    // argument picks the list it goes into. In these literals a list made only of pairs that start
    // with a string becomes a JSON object, so a single component needs one more pair of braces to
    // become an array.
    static nlohmann::json ButtonEntry(const std::string& name, const std::string& operation,
                                 const std::string& event = "onClickBindings") {
        return {{"name", name},
                {"components",
                 {{{"type", "UiButton"}, {event, {{{"target", Target("HUD")}, {"operation", operation}}}}}}}};
    }
    static nlohmann::json HoldButton(const std::string& name, const std::string& side) {
        // Side "Left" gives "LeftUIPointerDown" for the press and "LeftUIPointerUp" for the
        // release.
        nlohmann::json button = ButtonEntry(name, side + "UIPointerDown", "onPressBindings");
        // Index 0 is the UiButton, the sole component ButtonEntry makes, so press and release end
        // up on the same button.
        button["components"][0]["onReleaseBindings"] = {{{"target", Target("HUD")}, {"operation", side + "UIPointerUp"}}};
        return button;
    }

    // Reach covers 2.5 to 3.5 ahead of the centre, while the body ends at 0.4. With the pirate at
    // x = 7, Reach is in the middle of the finish zone and the body is still outside it.
    static nlohmann::json PirateTemplate() {
        return {{"name", "Pirate"},
                {"components",
                 {{{"type", "Body"}, {"fixedRotation", true}},
                  {{"type", "CircleCollider"}, {"radius", 0.4}},
                  {{"type", "Pirate"}, {"number", 0}, {"myName", "Tester"}},
                  {{"type", "PirateStats"}, {"maxHealth", 100}},
                  {{"type", "PirateAudio"}},
                  {{"type", "PirateAttackProcessor"}},
                  {{"type", "PlatformerHandle"}},
                  {{"type", "ShipHandle"}}}},
                // A trigger of the pirate's own, well ahead of his body.
                {"children",
                 {{{"name", "Reach"},
                   {"position", {3, 0}},
                   {"components", {{{"type", "CircleCollider"}, {"radius", 0.5}, {"isTrigger", true}}}}}}}};
    }

    // The UI fields refer to the children by path, so renaming or moving a child means changing
    // its Target too. Operation names are matched as text and must keep the spelling used at
    // registration.
    static nlohmann::json Hud() {
        // Works on its own copy and switches off just the top object; children keep their own flag
        // and appear once the parent is activated.
        auto hidden = [](nlohmann::json object) {
            object["active"] = false;
            return object;
        };
        return {
            {"name", "HUD"},
            {"components",
             {{{"type", "AudioSource"}},
              {{"type", "UI"},
               {"shipLevelHandle", Target("HUD/ShipPanel")},
               {"platformerLevelHandle", Target("HUD/PlatformerPanel")},
               {"winMenu", Target("HUD/WinMenu")},
               {"victoryRewardText", Target("HUD/WinMenu/Reward", "UiText")},
               {"pauseMenu", Target("HUD/PauseMenu")},
               {"loseMenu", Target("HUD/LoseMenu")},
               {"tutorial", Target("HUD/Tutorial")},
               {"SkeletonHealthBar", Target("HUD/SkeletonBar")},
               {"pirateContent", Target("HUD/PirateBar", "UiImage")},
               {"enemyContent", Target("HUD/SkeletonBar/EnemyFill", "UiImage")}}}},
            {"children",
             {hidden({{"name", "ShipPanel"}}),
              hidden({{"name", "PlatformerPanel"},
                      {"children",
                       {HoldButton("Left", "Left"), HoldButton("Right", "Right"), ButtonEntry("Jump", "JumpButtonUI"),
                        ButtonEntry("Attack", "AttacktButtonUI")}}}),
              hidden({{"name", "WinMenu"},
                      {"children",
                       {{{"name", "Reward"}, {"components", {{{"type", "UiText"}}}}},
                        ButtonEntry("Next", "NextLevelButtonUI"), ButtonEntry("WinExit", "ExitButtonUI")}}}),
              ButtonEntry("Pause", "PauseButtonUI"),
              hidden({{"name", "PauseMenu"}}),
              hidden({{"name", "LoseMenu"}, {"children", {ButtonEntry("Restart", "RestartButtonUI")}}}),
              hidden({{"name", "Tutorial"},
                      {"children",
                       {{{"name", "Portrait"}, {"components", {{{"type", "UiImage"}}}}},
                        {{"name", "TutorialText"}, {"components", {{{"type", "UiText"}}}}},
                        ButtonEntry("CloseTutorial", "CloseTutorialUI")}}}),
              hidden({{"name", "SkeletonBar"},
                      {"children", {{{"name", "EnemyFill"}, {"components", {{{"type", "UiImage"}}}}}}}}),
              {{"name", "PirateBar"}, {"components", {{{"type", "UiImage"}}}}}}}};
    }

protected:
    // Returns plain JSON, so a derived fixture can alter the objects before writing them. The
    // spawn height fits the ground: a centre at -0.1 less the radius 0.4 gives -0.5.
    static nlohmann::json LevelObjects(const LevelOptions& options) {
        // The spawner comes first in the file: only the creation order puts the controller first.
        nlohmann::json objects = {
            {{"name", "Spawn"}, {"position", {0, -0.1}}, {"components", {{{"type", "Spawn"}, {"pirates", {{{"template", "pirate"}}}}}}}},
            {{"name", "Level"}, {"components", {{{"type", "LevelController"}, {"currentLevel", options.currentLevel}}}}},
            Hud(),
            {{"name", "Finish"},
             {"position", {10, 0}},
             {"components",
              {{{"type", "BoxCollider"}, {"size", {2, 4}}, {"isTrigger", true}}, {{"type", "End"}}}}},
            {{"name", "Crate"},
             {"position", {-5, 0}},
             {"components", {{{"type", "Body"}, {"gravityScale", 0.3}}, {{"type", "CircleCollider"}}}}}};
        // The ground is 1 high around y = -1, which puts its top at -0.5. Its width of 40 reaches
        // from -20 to 20, under the crate at -5 and the finish at 10.
        if (options.platformer) {
            objects.push_back({{"name", "Background"}, {"components", {{{"type", "Parallax"}, {"speed", 0.5}}}}});
            objects.push_back({{"name", "Ground"},
                               {"position", {0, -1}},
                               {"components", {{{"type", "BoxCollider"}, {"size", {40, 1}}}}}});
        }
        // Optional objects are appended, so the five fixed ones keep indices 0 to 4 with any
        // options.
        if (options.ads) objects.push_back({{"name", "Ads"}, {"tag", "Ad"}, {"components", {{{"type", "Ads"}}}}});
        return objects;
    }

};

}  // namespace game::testing
