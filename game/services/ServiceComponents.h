#pragma once

namespace game {

// Makes the platform-service components nameable in scene and template files.
void RegisterServiceComponents();

}  // namespace game
