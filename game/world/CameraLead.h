#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace game {

class Pirate;

// Where the level's camera aims: 3 units ahead of `at` on the side the pirate faces (straight
// on before his first move) and 1.2 above it.
engine::Vec2 LeadPoint(engine::Vec2 at, const Pirate& pirate);

// Moves the camera's object the share t of the way to target along the spherical path seen
// from the world's origin, depth included: with the camera well back from the scene the path
// bows slightly and the depth wavers while it moves.
void GlideTowards(engine::Transform& camera, engine::Vec3 target, float t);

}  // namespace game
