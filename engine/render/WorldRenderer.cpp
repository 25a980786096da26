#include "engine/render/WorldRenderer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawTarget.h"
#include "engine/render/Drawable.h"

namespace engine {

const WorldRenderer::Kind& WorldRenderer::KindOf(const Component& instance) {
    const ComponentType* type = &instance.type();
    for (const Kind& kind : kinds_)
        if (kind.type == type) return kind;
    kinds_.push_back({type, dynamic_cast<const Drawable*>(&instance) != nullptr,
                      dynamic_cast<const Camera*>(&instance) != nullptr});
    return kinds_.back();
}

void WorldRenderer::Draw(Engine& engine, DrawTarget& target) {
    queue_.clear();
    const Camera* camera = nullptr;
    uint32_t sceneIndex = 0;
    // Most components are neither drawn nor cameras; their type tells us without a cast.
    engine.VisitObjects([&](SceneObject& object) {
        for (const auto& owned : object.components()) {
            const Component* component = owned.get();
            const Kind& kind = KindOf(*component);
            if (kind.camera && !camera) {
                const auto* candidate = static_cast<const Camera*>(component);
                if (candidate->isActiveAndEnabled()) camera = candidate;
            }
            if (!kind.drawable) continue;
            const auto* drawable = dynamic_cast<const Drawable*>(component);
            if (!drawable->IsDrawn()) continue;
            queue_.push_back({SortingLayerIndex(drawable->sortingLayerName()), drawable->sortingOrder(), sceneIndex++,
                              drawable});
        }
    });

    if (!camera) {
        target.Clear(Color::Black());
        return;
    }
    target.Clear(camera->backgroundColor);
    // Scene index breaks ties, so a plain sort keeps scene order without a stable sort's buffer.
    std::sort(queue_.begin(), queue_.end(), [](const Queued& a, const Queued& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sceneIndex < b.sceneIndex;
    });
    for (const Queued& queued : queue_) queued.drawable->Draw(target, *camera);
}

void DrawWorld(Engine& engine, DrawTarget& target) {
    static WorldRenderer renderer;
    renderer.Draw(engine, target);
}

}  // namespace engine
