// N sprites drawn by the engine (scene objects, a camera, DrawWorld) against the same copies
// made with bare SDL_RenderCopy calls, each into its own canvas of the same size and kind: SDL's
// software renderer, and the accelerated renderer a window gets, where SDL batches consecutive
// copies from one texture.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "bench/AcceleratedCanvas.h"
#include "bench/RatioReporter.h"
#include "engine/render/Camera.h"
#include "engine/render/SdlOffscreenCanvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/runtime/Engine.h"

namespace {

constexpr engine::SizeI kScreen{640, 360};
constexpr int kSpritePixels = 16;  // also the camera's pixels per world unit: no scaling
constexpr uint32_t kBackground = 0x204060FF;
constexpr int kIterations = 300;
constexpr int kRounds = 5;

// Discs on transparent squares, so every copy blends.
const std::vector<std::shared_ptr<const engine::Texture>>& Textures() {
    static const auto textures = [] {
        std::vector<std::shared_ptr<const engine::Texture>> made;
        for (uint32_t colour : {0xC03020FFu, 0x30A040FFu, 0x2050C0FFu, 0xE0C040FFu}) {
            std::vector<uint8_t> rgba;
            for (int y = 0; y < kSpritePixels; ++y)
                for (int x = 0; x < kSpritePixels; ++x) {
                    const int dx = 2 * x + 1 - kSpritePixels;
                    const int dy = 2 * y + 1 - kSpritePixels;
                    const bool inside = dx * dx + dy * dy <= kSpritePixels * kSpritePixels;
                    for (int shift : {24, 16, 8}) rgba.push_back(static_cast<uint8_t>(colour >> shift));
                    rgba.push_back(inside ? 0xFF : 0x00);
                }
            made.push_back(std::make_shared<engine::Texture>("disc", kSpritePixels, kSpritePixels, std::move(rgba)));
        }
        return made;
    }();
    return textures;
}

struct Placed {
    size_t texture;
    SDL_Rect rect;  // screen pixels
};

// Spread over the screen in a fixed pattern; the textures take turns, so the plain side switches
// texture on every copy, while the engine's share a page of its atlas.
std::vector<Placed> MakeLayout(int count) {
    std::minstd_rand draw(7);
    std::vector<Placed> layout;
    for (int i = 0; i < count; ++i) {
        const int x = static_cast<int>(draw() % (kScreen.w - kSpritePixels));
        const int y = static_cast<int>(draw() % (kScreen.h - kSpritePixels));
        layout.push_back({i % Textures().size(), {x, y, kSpritePixels, kSpritePixels}});
    }
    return layout;
}

std::vector<uint32_t> Picture(SDL_Renderer* renderer) {
    std::vector<uint32_t> pixels(static_cast<size_t>(kScreen.w) * kScreen.h);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kScreen.w * 4);
    return pixels;
}

// Reading a pixel waits until everything queued is drawn, by SDL's software renderer or a GPU.
uint32_t FinishDrawing(SDL_Renderer* renderer) {
    const SDL_Rect corner{0, 0, 1, 1};
    uint32_t pixel = 0;
    SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    return pixel;
}

// What the engine drew at each size on each kind of canvas, to check the plain loop drew the same.
template <class Canvas>
std::map<int, std::vector<uint32_t>> gEnginePicture;

template <class Canvas>
void EngineDraw(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    auto& camera = engine.CreateObject("camera").AddComponent<engine::Camera>();
    camera.orthographicSize = static_cast<float>(kScreen.h) / (2.0f * kSpritePixels);
    camera.backgroundColor = engine::Color::FromHex(kBackground);
    std::vector<std::shared_ptr<const engine::Sprite>> sprites;
    for (const auto& texture : Textures()) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->texture = texture;
        sprite->region = {0, 0, kSpritePixels, kSpritePixels};
        sprite->pixelsPerUnit = static_cast<float>(kSpritePixels);
        sprites.push_back(std::move(sprite));
    }
    const float half = static_cast<float>(kSpritePixels) / 2.0f;
    for (const Placed& placed : MakeLayout(count)) {
        engine::SceneObject& object = engine.CreateObject("sprite");
        // The sprite's centre, from screen pixels to world units.
        object.transform().SetPosition(
            {(static_cast<float>(placed.rect.x) + half - static_cast<float>(kScreen.w) / 2.0f) / kSpritePixels,
             (static_cast<float>(kScreen.h) / 2.0f - static_cast<float>(placed.rect.y) - half) / kSpritePixels});
        object.AddComponent<engine::SpriteRenderer>().sprite = sprites[placed.texture];
    }
    Canvas canvas(kScreen);
    for (auto _ : state) {
        engine::DrawWorld(engine, canvas.target());
        canvas.target().EndFrame();
        benchmark::DoNotOptimize(FinishDrawing(canvas.renderer()));
    }
    gEnginePicture<Canvas>[count] = Picture(canvas.renderer());
}

template <class Canvas>
void PlainDraw(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<Placed> layout = MakeLayout(count);
    Canvas canvas(kScreen);
    SDL_Renderer* renderer = canvas.renderer();
    // Uploaded as the engine uploads them.
    std::vector<SDL_Texture*> uploads;
    for (const auto& texture : Textures()) {
        SDL_Texture* upload = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                texture->width(), texture->height());
        SDL_UpdateTexture(upload, nullptr, texture->rgba().data(), texture->width() * 4);
        SDL_SetTextureBlendMode(upload, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(upload, SDL_ScaleModeNearest);
        uploads.push_back(upload);
    }
    const SDL_Rect whole{0, 0, kSpritePixels, kSpritePixels};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, kBackground >> 24, (kBackground >> 16) & 0xFF, (kBackground >> 8) & 0xFF,
                               kBackground & 0xFF);
        SDL_RenderClear(renderer);
        for (const Placed& placed : layout) SDL_RenderCopy(renderer, uploads[placed.texture], &whole, &placed.rect);
        benchmark::DoNotOptimize(FinishDrawing(renderer));
    }
    if (gEnginePicture<Canvas>.count(count) && gEnginePicture<Canvas>[count] != Picture(renderer))
        state.SkipWithError("the plain loop drew another picture than the engine: the comparison is off");
    for (SDL_Texture* upload : uploads) SDL_DestroyTexture(upload);
}

// The accelerated pair runs only where the system gives an accelerated renderer.
bool HasAcceleratedRenderer() {
    try {
        AcceleratedCanvas canvas(kScreen);
        std::printf("accelerated renderer: %s\n", canvas.name().c_str());
        return true;
    } catch (const std::runtime_error& error) {
        std::printf("no accelerated comparison here: %s\n", error.what());
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Comparison> comparisons{{"sprite_draw", "sprite draw (software)", "engine", "plain",
                                         EngineDraw<engine::OffscreenCanvas>, PlainDraw<engine::OffscreenCanvas>,
                                         {500, 2000}, kIterations, kRounds}};
    if (HasAcceleratedRenderer())
        comparisons.push_back({"sprite_draw_accelerated", "sprite draw (accelerated)", "engine", "plain",
                               EngineDraw<AcceleratedCanvas>, PlainDraw<AcceleratedCanvas>, {500, 2000},
                               kIterations, kRounds, true});
    return RunComparisons(argc, argv, comparisons);
}
