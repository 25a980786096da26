/*
 * Draws into whatever target it is handed, world before UI, since later drawing covers earlier.
 */
#include "engine/platform/Presentation.h"

#include "engine/core/Engine.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Presentation::Presentation(Engine& engine) : engine_(engine), ui_(std::make_unique<UiSystem>(engine)) {}

// Sits here because unique_ptr can delete only a complete UiSystem.
Presentation::~Presentation() = default;

void Presentation::Paint(DrawTarget& target) {
    DrawWorld(engine_, target);
    ui_->Draw(target);
}

}  // namespace engine
