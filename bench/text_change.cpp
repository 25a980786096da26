// Cost of a label whose text changes every frame, as the HUD's coin counter does: laying it out
// again and drawing its glyphs, which are rasterised and uploaded only the first time.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/SdlOffscreenCanvas.h"
#include "engine/ui/UiText.h"

namespace {

void BM_CounterChangingEveryFrame(benchmark::State& state) {
    engine::OffscreenCanvas canvas({960, 640});
    engine::UiText counter;
    counter.fontSize = 32;
    const engine::RectF box{240, 16, 120, 48};
    int coins = 0;
    for (auto _ : state) {
        counter.SetText(std::to_string(coins++ % 100000));
        counter.Draw(canvas.target(), box, 1.0f);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CounterChangingEveryFrame);

}  // namespace

BENCHMARK_MAIN();
