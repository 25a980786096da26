/*
 * Finds the pirate once at start, jumps straight to him, then closes part of the remaining gap
 * late in each frame. Target gives the clamped aim point to both steps. Without a pirate the
 * camera stays where the scene put it.
 */
#include "game/world/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/data/FieldTraits.h"
#include "engine/runtime/Engine.h"
#include "game/pirate/Pirate.h"

namespace game {

void FollowCamera::Describe(engine::TypeBuilder<FollowCamera>& type) {
    type.Field("offset", &FollowCamera::offset)
        .Field("smoothing", &FollowCamera::smoothing)
        .Field("lowestY", &FollowCamera::lowestY)
        .Field("highestY", &FollowCamera::highestY);
}

void FollowCamera::OnStart() {
    if (auto* found = tree().FindFirst<Pirate>()) pirate_ = &found->object();
    if (pirate_) transform().SetPosition(Target());
}

void FollowCamera::OnLateFrame() {
    if (!pirate_) return;
    // Frame-rate independent easing: the same share of the gap closes per second.
    float share = 1.0f - std::exp(-smoothing * tree().time().unscaledDelta());
    engine::Vec2 at = transform().position();
    // With smoothing 6 and a frame of 1/60 s the share is about 0.095. Positive smoothing keeps it
    // from passing 1, so a long frame cannot overshoot.
    transform().SetPosition(at + (Target() - at) * share);
}

engine::Vec2 FollowCamera::Target() const {
    engine::Vec2 target = pirate_->transform().position() + offset;
    // std::clamp needs ordered bounds; if highestY lies below lowestY, the max makes both bounds
    // lowestY.
    target.y = std::clamp(target.y, lowestY, std::max(lowestY, highestY));
    return target;
}

}  // namespace game
