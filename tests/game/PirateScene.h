/*
 * Builds a small playable level around one pirate, for test suites to derive from. Load registers
 * a pirate template and a level scene from the given options, loads the scene and runs one frame;
 * the accessors then reach the spawned pirate, his parts and the HUD. A suite adds its own
 * components by overriding DressPirate, which runs after the basic parts are in place. The HUD is
 * wired by setting name, and references to its widgets are kept so that tests can read what the
 * player would see.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/data/FieldTraits.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Log.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/level/LevelController.h"
#include "game/level/UI.h"
#include "game/pirate/Gun.h"
#include "game/pirate/Pirate.h"
#include "game/pirate/PirateAttackProcessor.h"
#include "game/pirate/PirateAudio.h"
#include "game/pirate/PirateHandle.h"
#include "game/pirate/PirateStats.h"
#include "game/pirate/PlatformerHandle.h"
#include "game/pirate/ShipHandle.h"
#include "game/pirate/Spawn.h"
#include "game/world/Parallax.h"

namespace game::testing {

// A clip of a known length, named so a test can tell which one a source plays.
inline std::shared_ptr<const engine::AudioClip> Clip(const std::string& name, double seconds = 1.0) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->samples.assign(static_cast<size_t>(seconds * engine::AudioClip::kSampleRate), 0.1f);
    return clip;
}

// Gives an empty string when nothing plays, so a test can expect silence with the same comparison
// it uses for a clip name.
inline std::string Playing(const engine::AudioSource& source) {
    return source.isPlaying() ? source.clip->name : "";
}

// Tests fill this with designated initialisers, which must follow declaration order, so reordering
// fields breaks them. It also has to stay usable in constant expressions, because a suite keeps a
// constexpr instance.
struct PirateOptions {
    bool ship = false;
    bool ground = true;
    bool groundIsTrigger = false;
    // The collider's radius is 0.4, so a centre at -0.1 puts his lowest point at -0.5, the top of
    // the ground.
    engine::Vec2 spawnAt{0.0f, -0.1f};  // standing on the ground
    float mass = 2.0f;  // the template's
    float maxHealth = 100.0f;
    float damage = 0.0f;
    float protection = 0.0f;
    float specialDamage = 0.0f;
    float specialRating = 0.0f;
    int number = 0;
    float attackDelay = 0.2f;
    float delayAfterHit = 0.3f;
    float distanceToWeapon = 0.5f;
    float gunDistance = 0.0f;  // above 0: a ranged pirate, muzzle 0.6 ahead of him
};

// A level as the game builds it: the spawner first in scene order (only the creation order puts
// the level controller before it), a bare HUD whose lose menu can be watched, and, for
// platformer levels, a parallax layer and solid ground whose top is at y = -0.5.
class PirateScene : public GameTest {
protected:
    // May be called several times in one test, each call registering the template and the scene
    // again under the same names. Whatever the new pirate should read when he is made, such as
    // saved preferences, must be set before the call. References to the previous pirate's parts
    // should not be used afterwards.
    void Load(const PirateOptions& options = {}) {
        // The options are captured by value, because the builder may run after the caller's
        // temporary is gone. DressPirate comes last so that a suite can find and change the
        // components added by BuildPirate.
        engine.RegisterTemplate("pirate", [this, options](engine::SceneObject& root) {
            BuildPirate(root, options);
            DressPirate(root);
        });
        engine.RegisterScene("level", [this, options](engine::SceneTree& e) {
            engine::SceneObject& spawn = e.CreateObject("Spawn");
            spawn.transform().SetPosition(options.spawnAt);
            // Templates are handed out read-only; the spawner only copies them.
            spawn.AddComponent<Spawn>().pirates = {const_cast<engine::SceneObject*>(e.FindTemplate("pirate"))};
            e.CreateObject("Level").AddComponent<LevelController>();
            BuildHud(e);
            // A ship level ends here, with neither background nor ground, whatever the ground
            // options say.
            if (options.ship) return;
            e.CreateObject("Background").AddComponent<Parallax>();
            if (!options.ground) return;
            engine::SceneObject& ground = e.CreateObject("Ground");
            // A box one unit high centred at -1 has its top at -0.5; 40 units of width reach from
            // -20 to 20.
            ground.transform().SetPosition({0.0f, -1.0f});
            auto& box = ground.AddComponent<engine::BoxCollider>();
            box.SetSize({40.0f, 1.0f});
            box.SetTrigger(options.groundIsTrigger);
        });
        engine.LoadSceneNow("level");
        // One frame lets the new scene run before the test looks at it.
        driver.RunFrames(1);
    }

    // What a suite adds to the pirate template beyond the basics.
    virtual void DressPirate(engine::SceneObject& root) { (void)root; }

    // Dereferences the search result unchecked, so this and the accessors built on it are valid
    // only after Load has produced a pirate.
    Pirate& pirate() { return *engine.FindFirst<Pirate>(); }
    PirateStats& stats() { return *pirate().stats; }
    PirateAudio& audio() { return *pirate().pirateAudio; }
    engine::Body& body() { return *pirate().rigidbody2d; }
    engine::AudioSource& firstSource() { return *pirate().GetComponent<engine::AudioSource>(); }
    // Relies on the "Voice" object being the pirate's first child. BuildPirate creates it before
    // the muzzle, and a child added ahead of it would break this.
    engine::AudioSource& secondSource() {
        return *pirate().object().children().front()->GetComponent<engine::AudioSource>();
    }
    // Also false before Load, when the reference is still empty.
    bool LoseMenuShows() { return loseMenu_ && loseMenu_->activeSelf(); }
    // The raw fill, not limited to the range 0 to 1: a pirate healed past his maximum gives more
    // than 1.
    float HealthBarFill() { return healthBar_->fillAmount; }
    const std::string& CoinsShown() { return coinsText_->text; }
    bool SkeletonBarShows() { return skeletonBar_->activeSelf(); }
    float SkeletonBarFill() { return skeletonBar_->GetComponent<engine::UiImage>()->fillAmount; }
    bool Flashing() { return pirate().GetComponent<engine::SpriteRenderer>()->material.shader->look() == engine::Shader::Look::Flat; }

    // The member shares its name with the namespace. `engine::` still means the namespace, because
    // lookup before `::` ignores variables.
    engine::Engine engine;
    // Must stay declared after the engine, since members are initialised in declaration order and
    // the driver takes a reference to it.
    engine::HeadlessDriver driver{engine};
    engine::LogCapture log;

private:
    // Points a registered reference setting straight at an object, as a scene file would.
    struct Direct : engine::FieldContext {
        engine::Referenceable* target;
        explicit Direct(engine::Referenceable* to) : target(to) {}
        // Ignores the JSON and answers with the fixed target, which is why SetReference can pass
        // an empty object.
        engine::Referenceable* Resolve(const nlohmann::json&) const override { return target; }
        std::shared_ptr<const void> FindAsset(std::type_index, const nlohmann::json&) const override {
            throw std::logic_error("no assets here");
        }
    };

    void BuildHud(engine::SceneTree& e) {
        engine::SceneObject& hud = e.CreateObject("HUD");
        UI& ui = hud.AddComponent<UI>();
        engine::SceneObject& lose = e.CreateObject("LoseMenu", &hud);
        // Hidden from the start, so a test that sees the menu knows something opened it.
        lose.SetActive(false);
        SetReference(ui, "loseMenu", lose);
        loseMenu_ = lose;
        auto& bar = e.CreateObject("PirateBar", &hud).AddComponent<engine::UiImage>();
        SetReference(ui, "pirateContent", bar);
        healthBar_ = bar;
        auto& coins = e.CreateObject("Coins", &hud).AddComponent<engine::UiText>();
        SetReference(ui, "coinsText", coins);
        coinsText_ = coins;
        engine::SceneObject& skeletonBar = e.CreateObject("SkeletonBar", &hud);
        skeletonBar.SetActive(false);
        SetReference(ui, "SkeletonHealthBar", skeletonBar);
        // The image sits on the same object that is shown and hidden, so SkeletonBarShows and
        // SkeletonBarFill both read from skeletonBar_.
        SetReference(ui, "enemyContent", skeletonBar.AddComponent<engine::UiImage>());
        skeletonBar_ = skeletonBar;
    }

    // The field is found by its registered name at run time. A renamed UI setting therefore still
    // compiles here and only fails when the scene is built.
    static void SetReference(UI& ui, const char* field, engine::Referenceable& target) {
        Direct context(&target);
        engine::FindSetting(engine::TypeOf<UI>(), field)->Set(ui, nlohmann::json::object(), &context);
    }

    static std::shared_ptr<const engine::AnimatorController> Controller() {
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->name = "pirate";
        for (const char* state : {"idle", "jump", "Attack", "Swim", "Dead"}) controller->states.push_back({state, nullptr, ""});
        // Only "jump" and "idle" are reached by a transition; the other states are listed without
        // one.
        controller->transitions = {{"Jump", {}, "jump"}, {"Landed", {"jump"}, "idle"}};
        return controller;
    }

    static void BuildPirate(engine::SceneObject& root, const PirateOptions& options) {
        auto& body = root.AddComponent<engine::Body>();
        body.SetMass(options.mass);
        body.SetFixedRotation(true);
        // Within the ground check's reach of the pirate's position.
        root.AddComponent<engine::CircleCollider>().SetRadius(0.4f);
        auto& pirate = root.AddComponent<Pirate>();
        pirate.number = options.number;
        auto& stats = root.AddComponent<PirateStats>();
        stats.maxHealth = options.maxHealth;
        stats.damage = options.damage;
        stats.protection = options.protection;
        stats.specialDamage = options.specialDamage;
        stats.specialRating = options.specialRating;
        root.AddComponent<engine::SpriteRenderer>();
        root.AddComponent<engine::Animator>().controller = Controller();
        root.AddComponent<engine::AudioSource>();
        root.CreateChild("Voice").AddComponent<engine::AudioSource>();
        auto& audio = root.AddComponent<PirateAudio>();
        audio.drinking = Clip("drinking");
        audio.landingSound = Clip("landing");
        audio.death = Clip("death");
        audio.hitSound = {Clip("hit0"), Clip("hit1")};
        // Lists of one leave a single clip to choose, so the sound played is predictable; the hit
        // sounds have two.
        audio.missHitSound = {Clip("miss0")};
        audio.jumpSound = {Clip("jump0")};
        audio.openChest = Clip("chest");
        // Both handles are attached whatever options.ship says; the option changes only the scene.
        root.AddComponent<PlatformerHandle>();
        root.AddComponent<ShipHandle>();
        auto& attack = root.AddComponent<PirateAttackProcessor>();
        attack.attackDelay = options.attackDelay;
        attack.delayAfterHit = options.delayAfterHit;
        attack.distanceToWeapon = options.distanceToWeapon;
        // A pirate without a gun is finished here, so parts meant for every pirate must be added
        // above this line.
        if (options.gunDistance <= 0.0f) return;
        engine::SceneObject& muzzle = root.CreateChild("Muzzle");
        muzzle.transform().SetLocalPosition({0.6f, 0.0f});
        auto& gun = root.AddComponent<Gun>();
        gun.originPoint = muzzle;
        gun.distance = options.gunDistance;
    }

    engine::Ref<engine::SceneObject> loseMenu_;
    engine::Ref<engine::UiImage> healthBar_;
    engine::Ref<engine::UiText> coinsText_;
    engine::Ref<engine::SceneObject> skeletonBar_;
};

}  // namespace game::testing
