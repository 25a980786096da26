#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "game/shared/BelongsToPirate.h"
#include "game/shared/ITakeDamage.h"
#include "game/shared/State.h"

namespace game {

class InputSystem;
class LevelController;
class PirateAttackProcessor;
class PirateAudio;
class PirateParticles;
class PirateStats;
class UI;

// The player character: keeps his state, adapts to the level's mode, takes hits through his
// protection, counts the coins of this level and runs the death that ends it.
class Pirate : public engine::Behaviour, public ITakeDamage {
public:
    static constexpr const char* kTypeName = "Pirate";
    static void Describe(engine::TypeBuilder<Pirate>& type);

    State state = State::idle;
    engine::Ref<engine::Body> rigidbody2d;
    engine::Ref<engine::Animator> animator;
    int number = 0;  // roster index, and the first number of its saved stat keys
    std::string myName;
    engine::Ref<InputSystem> inputSystem;
    engine::Ref<PirateAudio> pirateAudio;
    engine::Ref<UI> ui;
    engine::Ref<PirateStats> stats;
    engine::Ref<PirateAttackProcessor> attackProcessor;

    // Coins collected in this level; a positive value rings the coin sound 0.38 s later.
    int cash() const { return Cash; }
    void SetCash(int value);

    void ChangeState(State newState);
    void TakeDamage(int amount) override;
    // The HUD's attack button.
    void ClickHit();
    // The water zone: the pirate's solid body went in (bubbles start) or came out (they stop).
    void Swim();
    void ComeUpToTheSurface();
    // The death routine; PirateStats starts it when health falls below 1.
    engine::Routine Die();

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    // Keeps the controller of the level's mode and tunes the body for it.
    void SetUpForMode();

    int Cash = 0;
    engine::Ref<PirateParticles> pirateParticles;  // absent on a pirate built without effects
    engine::Ref<LevelController> levelController;
};

}  // namespace game
