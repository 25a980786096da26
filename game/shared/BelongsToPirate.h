#pragma once

namespace engine {
class Collider;
}

namespace game {

class Pirate;

// The pirate a collider belongs to: a `Pirate` on its object or an ancestor; null otherwise.
// Some callers count only the pirate's solid body and check isTrigger() themselves.
// Defined with Pirate.
Pirate* PirateOf(const engine::Collider& collider);

}  // namespace game
