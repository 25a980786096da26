// A label whose text changes every frame, as the HUD's coin counter does: the engine lays it out
// again and draws its glyphs, which are rasterised and uploaded only the first time; the plain
// side renders the whole line with SDL_ttf into a new texture each frame, the way a
// straightforward SDL program draws changing text. Each side draws into its own software
// canvas; the pictures differ where neighbouring letters' edges overlap, so they are not compared.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <string>

#include "bench/RatioReporter.h"
#include "engine/render/SdlOffscreenCanvas.h"
#include "engine/ui/SdlFont.h"
#include "engine/ui/UiText.h"

namespace {

constexpr engine::SizeI kScreen{960, 640};
constexpr engine::RectF kBox{240, 16, 240, 96};
constexpr int kIterations = 2000;
constexpr int kRounds = 3;

std::string Counter(int frame) { return std::to_string(frame % 100000); }

void EngineText(benchmark::State& state) {
    engine::OffscreenCanvas canvas(kScreen);
    engine::UiText counter;
    counter.fontSize = static_cast<int>(state.range(0));
    int frame = 0;
    for (auto _ : state) {
        counter.SetText(Counter(frame++));
        counter.Draw(canvas.target(), kBox, 1.0f);
        canvas.target().EndFrame();
        benchmark::DoNotOptimize(canvas.PixelAt(0, 0));  // the software renderer draws on flush
    }
}

void PlainText(benchmark::State& state) {
    engine::OffscreenCanvas canvas(kScreen);
    SDL_Renderer* renderer = canvas.renderer();
    if (TTF_Init() != 0) {
        state.SkipWithError("cannot start the font renderer");
        return;
    }
    TTF_Font* font = TTF_OpenFont(engine::UiFontPath().c_str(), static_cast<int>(state.range(0)));
    if (!font) {
        state.SkipWithError("cannot open the UI font");
        TTF_Quit();
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, Counter(frame++).c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, line);
        const SDL_Rect to{static_cast<int>(kBox.x), static_cast<int>(kBox.y), line->w, line->h};
        SDL_RenderCopy(renderer, texture, nullptr, &to);
        benchmark::DoNotOptimize(canvas.PixelAt(0, 0));
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(line);
    }
    TTF_CloseFont(font);
    TTF_Quit();
}

}  // namespace

int main(int argc, char** argv) {
    return RunComparison(argc, argv,
                         {"text_change", "changing text", "engine", "plain", EngineText, PlainText, {16, 48},
                          kIterations, kRounds});
}
