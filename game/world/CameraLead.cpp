/*
 * Holds the aiming and gliding that CameraScript and PixelPerfectCam share: each passes its
 * LeadPoint result, depth added, to GlideTowards every frame.
 */
#include "game/world/CameraLead.h"

#include "game/pirate/InputSystem.h"
#include "game/pirate/Pirate.h"

namespace game {
namespace {

constexpr float kLookAhead = 3.0f;
constexpr float kLookAbove = 1.2f;

}  // namespace

engine::Vec2 LeadPoint(engine::Vec2 at, const Pirate& pirate) {
    // A pirate without an input system counts as facing 0. Facing -1 from (10, 2) gives the point
    // (7, 3.2).
    const int facing = pirate.inputSystem ? pirate.inputSystem->GetDirection() : 0;
    return {at.x + kLookAhead * static_cast<float>(facing), at.y + kLookAbove};
}

void GlideTowards(engine::Transform& camera, engine::Vec3 target, float t) {
    const engine::Vec2 at = camera.position();
    // Starts from where the camera is now, so repeated calls with a small t ease it in, each
    // covering a share of what is left.
    const engine::Vec3 next = engine::Vec3::Slerp({at.x, at.y, camera.depth()}, target, t);
    camera.SetPosition({next.x, next.y});
    camera.SetDepth(next.z);
}

}  // namespace game
