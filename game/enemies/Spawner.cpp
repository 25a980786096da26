/*
 * Keeps an arena going between physics steps and routines. OnStart places the first skeleton; once
 * that is gone, a step starts Spawn(), which waits, copies a random template, strengthens the copy
 * and starts a chain of rum drops. The step and Spawn() share skeleton and isSpawning, so one
 * replacement is under way at a time. End() reports the wave count that Spawn() raises.
 */
#include "game/enemies/Spawner.h"

#include <algorithm>
#include <string>

#include "engine/data/FieldTraits.h"
#include "engine/runtime/Engine.h"
#include "game/enemies/Skeleton.h"
#include "game/enemies/WaveStrength.h"
#include "game/world/Rum.h"

namespace game {
namespace {

constexpr float kReplacementDelay = 1.0f;
constexpr int kHealLeast = 15;
constexpr int kHealEnd = 42;  // percent, excluded
constexpr float kRumIntervalLeast = 5.0f;
constexpr float kRumIntervalMost = 15.0f;
// The chains never stop; bottles nobody drinks would otherwise fill a long arena.
constexpr size_t kMostRestingBottles = 3;

// Copies are made at run time, so what they are copied from is checked with the scene.
template <class T>
void RequireOnRoot(const engine::SceneObject* named) {
    // A reference left unset passes here; RequireSkeletons refuses those itself before it calls
    // this.
    if (named && !named->GetComponent<T>())
        throw engine::FieldError("\"" + named->name() + "\" has no " + T::kTypeName + " on its root object");
}

void RequireSkeletons(const Spawner& spawner) {
    if (spawner.skeletons.empty()) throw engine::FieldError("an arena needs at least one skeleton");
    for (const engine::Ref<engine::SceneObject>& skeleton : spawner.skeletons) {
        if (!skeleton) throw engine::FieldError("every entry names a skeleton template");
        RequireOnRoot<Skeleton>(skeleton.Get());
    }
}

}  // namespace

void Spawner::Describe(engine::TypeBuilder<Spawner>& type) {
    type.Field("cash", &Spawner::cash)
        .Field("skeletons", &Spawner::skeletons, RequireSkeletons)
        .Field("rumPoint", &Spawner::rumPoint)
        .Field("rum", &Spawner::rum, [](const Spawner& spawner) { RequireOnRoot<Rum>(spawner.rum.Get()); });
}

void Spawner::OnStart() { skeleton = Place(*skeletons.front()); }

void Spawner::OnPhysicsStep() {
    // A dead skeleton is removed 4 s after its death; only then does the next one come.
    if (!skeleton && !isSpawning) StartRoutine(Spawn());
}

Skeleton& Spawner::Place(const engine::SceneObject& skeletonTemplate) {
    engine::SceneObject& made = tree().Instantiate(skeletonTemplate, transform().position(), transform().rotation());
    return *made.GetComponent<Skeleton>();
}

engine::Routine Spawner::Spawn() {
    isSpawning = true;
    // Counted before the wait, so a pirate who dies during the delay is still paid for this wave.
    const int wave = ++currentLevel;
    // Comes on top of the 4 s until the dead skeleton is removed, so the next one appears about 5
    // s after the kill.
    co_await engine::WaitSeconds(kReplacementDelay);

    engine::Random& random = tree().random();
    // The end of the range is excluded, so the index stays inside the list.
    Skeleton& made = Place(*skeletons[random.Range(0, static_cast<int>(skeletons.size()))]);
    made.doFollowAfterStart = true;
    made.damage = ForWave(made.damage, wave, random);
    // Stronger in lives too, and whole: the skeleton's own start sets lives to maxLives.
    made.maxLives = ForWave(made.maxLives, wave, random);
    made.SetLives(made.maxLives);
    skeleton = made;
    isSpawning = false;
    // Each replacement adds another endless chain: after wave 3, three run side by side and
    // bottles can come faster, up to the resting limit.
    StartRoutine(SpawnRum());
}

engine::Routine Spawner::SpawnRum() {
    while (true) {
        co_await engine::WaitSeconds(timeTilRumSpawn);
        if (RestingBottles() < kMostRestingBottles) DropRum();
        timeTilRumSpawn = tree().random().Range(kRumIntervalLeast, kRumIntervalMost);
    }
}

size_t Spawner::RestingBottles() const {
    const std::vector<Rum*> bottles = rumPoint->GetComponentsInChildren<Rum>();
    return static_cast<size_t>(
        std::count_if(bottles.begin(), bottles.end(), [](const Rum* bottle) { return !bottle->IsDrunk(); }));
}

void Spawner::DropRum() {
    engine::SceneObject& point = *rumPoint;
    const engine::Transform& offset = rum->transform();
    // The template's own placement serves as an offset from the point: a local position of (1, 0)
    // under an unrotated, unscaled point at (5, 2) lands at (6, 2).
    engine::SceneObject& bottle = tree().Instantiate(*rum, point.transform().TransformPoint(offset.localPosition()),
                                                     point.transform().rotation() + offset.localRotation(), &point);
    bottle.GetComponent<Rum>()->heal = tree().random().Range(kHealLeast, kHealEnd);
}

int Spawner::End() {
    if (cash) cash->SetText(std::to_string(currentLevel));
    return currentLevel;
}

}  // namespace game
