#include "game/enemies/Rock.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/runtime/Engine.h"
#include "game/enemies/Skeleton.h"
#include "game/pirate/Pirate.h"
#include "game/shared/ITakeDamage.h"

namespace game {
namespace {

// At or below both speeds a rock rests or creeps, and is harmless.
constexpr float kHarmfulFall = 0.5f;
constexpr float kHarmfulRoll = 2.0f;

}  // namespace

void Rock::OnTriggerEnter(engine::Collider& other) {
    const engine::Vec2 v = GetComponent<engine::Body>()->velocity();
    if (std::abs(v.y) <= kHarmfulFall && std::abs(v.x) <= kHarmfulRoll) return;
    engine::Random& random = tree().random();
    if (ITakeDamage* pirate = PirateOf(other)) {
        pirate->TakeDamage(random.Range(8, 18));
        return;
    }
    // Only the skeleton's own object counts; vases and bananas are not a rock's business.
    if (ITakeDamage* skeleton = other.object().GetComponent<Skeleton>()) skeleton->TakeDamage(random.Range(15, 25));
}

}  // namespace game
