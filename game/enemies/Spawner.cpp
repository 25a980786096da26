#include "game/enemies/Spawner.h"

#include <algorithm>
#include <string>

#include "engine/data/FieldTraits.h"
#include "engine/runtime/Engine.h"
#include "game/enemies/Skeleton.h"
#include "game/level/LevelController.h"
#include "game/level/UI.h"
#include "game/shared/SavedTotal.h"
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

// A skeleton's value for wave L: base + a draw in [2L - base/3, base/3 + 3L], from the
// template's value each time, so it grows with the wave and does not compound.
float ForWave(float base, int wave, engine::Random& random) {
    const float w = static_cast<float>(wave);
    return base + random.Range(2.0f * w - base / 3.0f, base / 3.0f + 3.0f * w);
}

void RequireSkeleton(const engine::Ref<engine::SceneObject>& candidate) {
    if (!candidate || !candidate->GetComponent<Skeleton>())
        throw engine::FieldError("every entry must be a skeleton template (a Skeleton on its root)");
}

}  // namespace

void Spawner::Describe(engine::TypeBuilder<Spawner>& type) {
    type.Field("cash", &Spawner::cash)
        .Field("skeletons", &Spawner::skeletons,
               [](const Spawner& spawner) {
                   if (spawner.skeletons.empty()) throw engine::FieldError("an arena needs at least one skeleton");
                   std::for_each(spawner.skeletons.begin(), spawner.skeletons.end(), RequireSkeleton);
               })
        .Field("rumPoint", &Spawner::rumPoint)
        .Field("rum", &Spawner::rum, [](const Spawner& spawner) {
            if (spawner.rum && !spawner.rum->GetComponent<Rum>())
                throw engine::FieldError("the bottle template needs a Rum on its root");
        });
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
    const int wave = ++currentLevel;
    co_await engine::WaitSeconds(kReplacementDelay);

    engine::Random& random = tree().random();
    Skeleton& made = Place(*skeletons[random.Range(0, static_cast<int>(skeletons.size()))]);
    made.doFollowAfterStart = true;
    made.damage = ForWave(made.damage, wave, random);
    // Stronger in lives too, and whole: the skeleton's own start sets lives to maxLives.
    made.maxLives = ForWave(made.maxLives, wave, random);
    made.SetLives(made.maxLives);
    skeleton = made;
    isSpawning = false;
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
    return static_cast<size_t>(std::count_if(bottles.begin(), bottles.end(), [](const Rum* bottle) { return !bottle->IsDrunk(); }));
}

void Spawner::DropRum() {
    engine::SceneObject& point = *rumPoint;
    const engine::Transform& offset = rum->transform();
    engine::SceneObject& bottle = tree().Instantiate(*rum, point.transform().TransformPoint(offset.localPosition()),
                                                     point.transform().rotation() + offset.localRotation(), &point);
    bottle.GetComponent<Rum>()->heal = tree().random().Range(kHealLeast, kHealEnd);
}

void Spawner::End() {
    if (cash) cash->SetText(std::to_string(currentLevel));
    if (LevelController* level = tree().FindFirst<LevelController>()) level->SetCash(AddToTotal(level->cash(), currentLevel));
    if (UI* ui = tree().FindFirst<UI>()) ui->ShowWinMenu(currentLevel);
}

}  // namespace game
