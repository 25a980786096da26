#pragma once

namespace engine {

// Makes every engine component type nameable in scene and template files.
void RegisterEngineComponents();

}  // namespace engine
