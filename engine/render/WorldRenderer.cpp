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

void WorldRenderer::Draw(SceneTree& engine, DrawTarget& target) {
    const Camera* camera = nullptr;
    for (const Camera* candidate : cameras_.In(engine))
        if (candidate->isActiveAndEnabled()) {
            camera = candidate;
            break;
        }
    queue_.clear();
    uint32_t sceneIndex = 0;
    for (const Drawable* drawable : drawables_.In(engine)) {
        if (!drawable->IsDrawn()) continue;
        const uint64_t rank = Rank(drawable->sortingLayer.index(), drawable->order);
        queue_.push_back({rank, sceneIndex++, drawable});
    }

    if (!camera) {
        target.Clear(Color::Black());
        return;
    }
    target.Clear(camera->backgroundColor);
    const View view = camera->ViewOn(target.size());
    // Scene index breaks ties, so a plain sort keeps scene order without a stable sort's buffer.
    // Scenes mostly build back to front already, and checking costs far less than sorting.
    const auto before = [](const Queued& a, const Queued& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.sceneIndex < b.sceneIndex;
    };
    if (!std::is_sorted(queue_.begin(), queue_.end(), before)) std::sort(queue_.begin(), queue_.end(), before);
    for (const Queued& queued : queue_) queued.drawable->Draw(target, view);
}

void DrawWorld(SceneTree& engine, DrawTarget& target) {
    static WorldRenderer renderer;
    renderer.Draw(engine, target);
}

}  // namespace engine
