/*
 * Every frame it takes the pirate's position, turns it into a lead point and glides the camera's
 * object towards that point. The pirate comes from ResourceHolder on each frame instead of being
 * kept, so a newly held pirate is followed at once.
 */
#include "game/world/CameraScript.h"

#include "engine/data/FieldTraits.h"
#include "engine/runtime/Engine.h"
#include "game/level/LevelController.h"
#include "game/level/ResourceHolder.h"
#include "game/pirate/Pirate.h"
#include "game/world/CameraLead.h"

namespace game {
namespace {

constexpr float kDepth = -10.0f;
// A platformer pirate is seen from a little higher still.
constexpr float kPlatformerLift = 0.6f;

}  // namespace

void CameraScript::Describe(engine::TypeBuilder<CameraScript>& type) {
    type.Field("FollowSpeed", &CameraScript::FollowSpeed);
}

// The mode is read once, at start; without a level controller the platformer lift stays off.
void CameraScript::OnStart() {
    const LevelController* level = tree().FindFirst<LevelController>();
    isPlatformer = level && level->gameMode == GameMode::Platformer;
}

void CameraScript::OnFrame() {
    // Between levels the holder is empty.
    const Pirate* pirate = ResourceHolder::pirate.Get();
    if (!pirate) return;
    const engine::Vec2 at = pirate->transform().position();
    // The lift adds to the lead's own height: a platformer camera aims 0.6 + 1.2 = 1.8 above the
    // pirate's position.
    const engine::Vec2 lead = LeadPoint({at.x, isPlatformer ? at.y + kPlatformerLift : at.y}, *pirate);
    GlideTowards(transform(), {lead.x, lead.y, kDepth}, FollowSpeed * tree().time().delta());
}

}  // namespace game
