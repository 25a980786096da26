#include "engine/render/WorldRenderer.h"

#include <algorithm>

#include "engine/core/SceneTree.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawTarget.h"
#include "engine/render/Drawable.h"

namespace engine {
namespace {

uint64_t Rank(int layer, int order) {
    // Flipping the sign bit keeps the order of ints as unsigned numbers.
    return (uint64_t{static_cast<uint32_t>(layer)} << 32) | (static_cast<uint32_t>(order) ^ 0x80000000u);
}

}  // namespace

const WorldRenderer::Kind& WorldRenderer::KindOf(const Component& instance) {
    const ComponentType* type = &instance.type();
    for (const Kind& kind : kinds_)
        if (kind.type == type) return kind;
    const auto* drawable = dynamic_cast<const Drawable*>(&instance);
    const std::ptrdiff_t offset =
        drawable ? reinterpret_cast<const char*>(drawable) - reinterpret_cast<const char*>(&instance) : 0;
    kinds_.push_back({type, drawable != nullptr, dynamic_cast<const Camera*>(&instance) != nullptr, offset});
    return kinds_.back();
}

void WorldRenderer::Draw(SceneTree& engine, DrawTarget& target) {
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
            const auto* drawable =
                reinterpret_cast<const Drawable*>(reinterpret_cast<const char*>(component) + kind.drawableOffset);
            if (!drawable->IsDrawn()) continue;
            const uint64_t rank = Rank(SortingLayerIndex(drawable->sortingLayerName()), drawable->sortingOrder());
            queue_.push_back({rank, sceneIndex++, drawable});
        }
    });

    if (!camera) {
        target.Clear(Color::Black());
        return;
    }
    target.Clear(camera->backgroundColor);
    // Scene index breaks ties, so a plain sort keeps scene order without a stable sort's buffer.
    // Scenes mostly build back to front already, and checking costs far less than sorting.
    const auto before = [](const Queued& a, const Queued& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.sceneIndex < b.sceneIndex;
    };
    if (!std::is_sorted(queue_.begin(), queue_.end(), before)) std::sort(queue_.begin(), queue_.end(), before);
    for (const Queued& queued : queue_) queued.drawable->Draw(target, *camera);
}

void DrawWorld(SceneTree& engine, DrawTarget& target) {
    static WorldRenderer renderer;
    renderer.Draw(engine, target);
}

}  // namespace engine
