#include "game/world/changeCameraSize.h"

#include "engine/data/FieldTraits.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "game/shared/BelongsToPirate.h"

namespace game {
namespace {

// Only the pirate's solid body: his attack reach and other triggers pass through unseen.
bool IsPiratesBody(const engine::Collider& collider) { return !collider.isTrigger() && PirateOf(collider); }

}  // namespace

void changeCameraSize::Describe(engine::TypeBuilder<changeCameraSize>& type) {
    // A view of no height would draw nothing anywhere.
    type.Field("camSize", &changeCameraSize::camSize, engine::Span{0.01, engine::kNumberLimit});
}

void changeCameraSize::OnTriggerEnter(engine::Collider& other) {
    if (!IsPiratesBody(other)) return;
    engine::Camera* camera = tree().FindFirst<engine::Camera>();
    if (!camera) return;
    lastSize = camera->orthographicSize;
    camera->orthographicSize = camSize;
}

void changeCameraSize::OnTriggerLeave(engine::Collider& other) {
    if (!IsPiratesBody(other)) return;
    if (engine::Camera* camera = tree().FindFirst<engine::Camera>()) camera->orthographicSize = lastSize;
}

}  // namespace game
