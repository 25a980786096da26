#include "engine/runtime/Engine.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/WorldRenderer.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/LocalGamesService.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Engine::Engine()
    : physics_(std::make_unique<PhysicsWorld>(*this)),
      prefs_(std::make_unique<PreferencesStore>(":memory:")),
      world_(std::make_unique<WorldRenderer>()) {
    Subsystems& slots = subsystems();
    slots.Provide(physics_.get());
    slots.Provide(&input_);
    slots.Provide(&device_);
    slots.Provide(audio_);
    slots.Provide(prefs_.get());
    // Input edges of a fixed step live from its start to after the world has moved.
    AddHook(FramePhase::PhysicsStepBegin, [this] { input_.BeginPhysicsStep(); });
    AddHook(FramePhase::PhysicsStep, [this] {
        physics_->Step(Time::kFixedDelta);
        input_.EndPhysicsStep();
    });
    AddHook(FramePhase::End, [this] {
        // What was pressed while the scene stood still went to the panel over it.
        if (time().held()) input_.DropPendingPresses();
        input_.EndFrame();
    });
    // Writes held while another program had the save go in as soon as it lets go.
    AddHook(FramePhase::End, [this] { prefs_->WriteHeld(); });
    // The UI hooks the frame's start itself; the services after it, so a click that asks for
    // an ad is seen by the ad service in the same frame.
    ui_ = std::make_unique<UiSystem>(*this);
    SetGamesService(std::make_unique<LocalGamesService>(*this));
    SetAdService(std::make_unique<LocalAdService>(*this));
}

Engine::~Engine() {
    // The scene goes while the subsystems its components talk to are still here; the services
    // go next, as they remove their frame hooks.
    ClearScene();
    ads_.reset();
    games_.reset();
    ui_.reset();
}

void Engine::SetAudioDevice(AudioDevice* device) {
    audio_ = device ? device : &silentAudio_;
    subsystems().Provide(audio_);
}

void Engine::SetInBackground(bool background) {
    if (background == inBackground_) return;
    inBackground_ = background;
    audio_->SetPaused(background);
    if (backgroundWatcher_) backgroundWatcher_(background);
    if (background) EnterBackground();
}

void Engine::SetPreferences(std::unique_ptr<PreferencesStore> store) {
    prefs_ = std::move(store);
    subsystems().Provide(prefs_.get());
}

void Engine::SetGamesService(std::unique_ptr<GamesService> service) {
    games_ = std::move(service);
    subsystems().Provide(games_.get());
}

void Engine::SetAdService(std::unique_ptr<AdService> service) {
    ads_ = std::move(service);
    subsystems().Provide(ads_.get());
}

void Engine::Paint(DrawTarget& target) {
    world_->Draw(*this, target);
    ui_->Draw(target);
}

}  // namespace engine
