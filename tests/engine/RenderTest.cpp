/*
 * Checks drawing by rendering small scenes to an offscreen canvas and reading single pixels back.
 * The fixture holds an engine, a canvas and a camera; its tests add sprites made of a few coloured
 * pixels, draw, turn world points into canvas pixels and mostly compare colours as hex text. The
 * canvas keeps its last result, so a scene change shows only after another draw. Camera mapping,
 * sorting layers and settings read from JSON are checked without drawing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/FieldTraits.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SdlOffscreenCanvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Log.h"

using engine::Camera;
using engine::Color;
using engine::Engine;
using engine::OffscreenCanvas;
using engine::SceneObject;
using engine::SizeI;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Texture;
using engine::Vec2;

namespace {

constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kGreen = 0x00FF00FF;
constexpr uint32_t kBlue = 0x0000FFFF;
// Differs from the three sprite colours, so a probe can tell an empty spot from any square.
constexpr uint32_t kBackground = 0x202040FF;

// Rounds each channel to the nearest step of 255, so 0.5 becomes 127.5, then 128, printed as 80.
// Comparing text hides tiny float differences and makes a failed check readable.
std::string Hex(Color c) {
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(v * 255.0f)); };
    // Eight digits and the closing zero take nine bytes, as long as each channel lies between 0
    // and 1.
    char text[10];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return text;
}
// Goes through Color so that expected values are rounded the same way as drawn ones.
std::string Hex(uint32_t rgba) { return Hex(Color::FromHex(rgba)); }

// Pixels as 0xRRGGBBAA, rows from the top.
std::shared_ptr<const Texture> MakeTexture(int w, int h, const std::vector<uint32_t>& pixels) {
    // Shifting from the top byte down gives red, green, blue, alpha on any machine: 0x3366CC80
    // becomes 33, 66, CC, 80. The list must hold w times h pixels.
    std::vector<uint8_t> rgba;
    for (uint32_t p : pixels)
        for (int shift : {24, 16, 8, 0}) rgba.push_back(static_cast<uint8_t>(p >> shift));
    return std::make_shared<Texture>("test", w, h, std::move(rgba));
}

// One pixel is one world unit.
std::shared_ptr<const Sprite> MakeSprite(std::shared_ptr<const Texture> texture, Vec2 pivot = {0.5f, 0.5f}) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "test";
    // Must come before the move on the next line, which leaves the local texture pointer empty.
    sprite->region = {0, 0, texture->width(), texture->height()};
    sprite->texture = std::move(texture);
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = 1.0f;
    return sprite;
}

// Red on the left, blue on the right; and red on top, blue below.
std::shared_ptr<const Texture> Across() { return MakeTexture(2, 1, {kRed, kBlue}); }
std::shared_ptr<const Texture> Down() { return MakeTexture(1, 2, {kRed, kBlue}); }

// World y grows upward and screen y downward. At 960x640 the point (2, 1) lies 2 * 64 pixels right
// of the centre (480, 320) and 64 above it, which gives (608, 256). With the camera at (10, -3),
// the point (8, -4) is 2 units left and 1 below, which gives (352, 384).
TEST(RenderCamera, MapsWorldToScreenAtEachScreenSize) {
    struct Case {
        SizeI screen;
        Vec2 cameraAt;
        Vec2 world;
        Vec2 screenPoint;
    };
    // Half-height 5 units: 64 pixels a unit at 640 high, 72 at 720 high.
    const Case cases[] = {
        {{960, 640}, {0, 0}, {0, 0}, {480, 320}},
        {{960, 640}, {0, 0}, {2, 1}, {608, 256}},
        {{960, 640}, {10, -3}, {10, -3}, {480, 320}},
        {{960, 640}, {10, -3}, {8, -4}, {352, 384}},
        {{1280, 720}, {0, 0}, {0, 0}, {640, 360}},
        {{1280, 720}, {0, 0}, {2, 1}, {784, 288}},
        {{1280, 720}, {10, -3}, {8, -4}, {496, 432}},
    };
    Engine engine;
    // The camera keeps its default size, and the expected points hold only while that is a
    // half-height of 5 units.
    auto& camera = engine.CreateObject("camera").AddComponent<Camera>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.w) + "x" + std::to_string(c.screen.h));
        camera.transform().SetPosition(c.cameraAt);
        Vec2 screen = camera.WorldToScreen(c.world, c.screen);
        EXPECT_FLOAT_EQ(c.screenPoint.x, screen.x);
        EXPECT_FLOAT_EQ(c.screenPoint.y, screen.y);
        // Starts from the expected screen point, not the computed one, so an error in one
        // direction cannot cancel an error in the other.
        Vec2 back = camera.ScreenToWorld(c.screenPoint, c.screen);
        EXPECT_NEAR(c.world.x, back.x, 1e-4);
        EXPECT_NEAR(c.world.y, back.y, 1e-4);
    }
    EXPECT_FLOAT_EQ(64.0f, camera.PixelsPerUnit({960, 640}));
    EXPECT_FLOAT_EQ(72.0f, camera.PixelsPerUnit({1280, 720}));
}

TEST(RenderSortingLayer, LayersRunBackToFrontAndUnknownNamesDrawAsDefaultLoggedOnce) {
    const char* layers[] = {"Sky", "Background", "Default", "Foreground", "Effects", "Overlay"};
    // The place in the list is the expected index, with 0 farthest back.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(i, engine::SortingLayerIndex(layers[i])) << layers[i];

    engine::LogCapture log;
    EXPECT_EQ(engine::SortingLayerIndex("Default"), engine::SortingLayerIndex("Foregrund"));
    EXPECT_EQ(engine::SortingLayerIndex("Default"), engine::SortingLayerIndex("Foregrund"));
    EXPECT_EQ(engine::SortingLayerIndex("Default"), engine::SortingLayerIndex("sky"));
    // Three lookups of two unknown names leave two lines, because the repeated name is not logged
    // again. The name sky counts as unknown since it differs from Sky in case.
    ASSERT_EQ(2u, log.Lines().size());
    EXPECT_TRUE(log.Contains("Foregrund"));
    EXPECT_TRUE(log.Contains("sky"));
}

TEST(RenderSpriteRenderer, SettingsAreReadFromData) {
    Engine engine;
    auto& renderer = engine.CreateObject("sail").AddComponent<SpriteRenderer>();
    const auto& type = engine::TypeOf<SpriteRenderer>();
    // Finds a setting by its name in the data and writes the JSON value through it. The assertion
    // returns from this lambda only, so an unknown name fails without a null access and the
    // remaining settings are still tried.
    auto set = [&](const char* name, const nlohmann::json& value) {
        const auto* field = engine::FindSetting(type, name);
        ASSERT_NE(nullptr, field) << name;
        field->Set(renderer, value, nullptr);
    };
    set("color", "#ff000080");
    set("flipX", true);
    set("flipY", true);
    set("material", {{"shader", "GUI/Text Shader"}, {"offset", {0.5, 2}}, {"repeat", true}});
    set("sortingLayer", "Foreground");
    set("order", 7);
    set("size", {3, 4});
    set("sprite", nullptr);
    EXPECT_EQ(Hex(0xFF000080), Hex(renderer.color));
    EXPECT_TRUE(renderer.flipX);
    EXPECT_TRUE(renderer.flipY);
    EXPECT_EQ(engine::Shader::Find("GUI/Text Shader"), renderer.material.shader);
    EXPECT_EQ(Vec2(0.5f, 2.0f), renderer.material.mainTextureOffset);
    EXPECT_TRUE(renderer.material.repeat);
    EXPECT_EQ("Foreground", renderer.sortingLayer);
    EXPECT_EQ(7, renderer.order);
    EXPECT_EQ(Vec2(3, 4), renderer.size);
    EXPECT_FALSE(renderer.IsDrawn());  // nothing to draw without a sprite
}

// A 160x120 canvas seeing 20x15 world units around the origin: 8 pixels a unit.
class RenderScene : public ::testing::Test {
protected:
    RenderScene() : canvas({160, 120}) {
        camera = &engine.CreateObject("camera").AddComponent<Camera>();
        // With 15 units over 120 pixels the world origin falls on pixel (80, 60), which several
        // tests read directly.
        camera->orthographicSize = 7.5f;
        camera->backgroundColor = Color::FromHex(kBackground);
    }

    // Gives each renderer an object of its own, which callers reach through the returned reference
    // to move, turn or disable it. Call order matters: with equal layer and order, the object
    // created later draws on top.
    SpriteRenderer& Add(std::shared_ptr<const Sprite> sprite, Vec2 at, int order = 0,
                        const std::string& layer = "Default", SceneObject* parent = nullptr) {
        SceneObject& object = engine.CreateObject("sprite", parent);
        // Set after the object has its parent and given in world units, so a turned parent does
        // not shift the sprite.
        object.transform().SetPosition(at);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = std::move(sprite);
        renderer.order = order;
        renderer.sortingLayer = layer;
        return renderer;
    }
    SpriteRenderer& AddSquare(uint32_t rgba, Vec2 at, int order = 0, const std::string& layer = "Default") {
        // The pivot is in the middle, so a square at (1, 0) covers x from 0 to 2 and y from -1 to
        // 1.
        return Add(MakeSprite(MakeTexture(2, 2, {rgba, rgba, rgba, rgba})), at, order, layer);
    }

    void Draw() { engine::DrawWorld(engine, canvas.target()); }
    // The colour drawn at a world point.
    std::string At(Vec2 world) {
        Vec2 screen = camera->WorldToScreen(world, canvas.size());
        // Floor picks the pixel that contains the point: (-0.5, 0) maps to (76, 60). A plain cast
        // rounds towards zero, so a point just off the left edge would be read as column 0.
        return Hex(canvas.PixelAt(static_cast<int>(std::floor(screen.x)), static_cast<int>(std::floor(screen.y))));
    }

    Engine engine;
    OffscreenCanvas canvas;
    // Belongs to the engine's scene. Once a test destroys the camera's object, At can no longer be
    // used, because it maps through this pointer.
    Camera* camera = nullptr;
};

TEST_F(RenderScene, LaterLayerThenHigherOrderThenLaterObjectDrawsOnTop) {
    // Squares 2 units wide, each one unit right of the last, so neighbours overlap by half.
    AddSquare(kRed, {0, 0}, 0);
    AddSquare(kGreen, {1, 0}, 1);
    AddSquare(kBlue, {-1, 0}, 50, "Background");  // a high order cannot lift it off its layer
    AddSquare(kGreen, {-3, 0}, 0);
    AddSquare(kRed, {-4, 0}, 0);  // same layer and order: the later object wins
    AddSquare(kBlue, {2, 0}, -1);  // a negative order stays under green, though added later
    Draw();

    // This point lies clear of all the squares.
    EXPECT_EQ(Hex(kBackground), At({8, 6}));
    EXPECT_EQ(Hex(kRed), At({-0.5f, 0}));  // red over the background-layer blue
    EXPECT_EQ(Hex(kGreen), At({0.5f, 0}));  // green's order beats red's
    // Blue is alone here, which proves that it was drawn and merely covered at -0.5.
    EXPECT_EQ(Hex(kBlue), At({-1.5f, 0}));
    EXPECT_EQ(Hex(kRed), At({-3.5f, 0}));
    EXPECT_EQ(Hex(kGreen), At({-2.5f, 0}));
    // Green covers x from 0 to 2 and the last blue from 1 to 3, so both claim 1.5 while 2.5
    // belongs to blue alone.
    EXPECT_EQ(Hex(kGreen), At({1.5f, 0}));
    EXPECT_EQ(Hex(kBlue), At({2.5f, 0}));
}

TEST_F(RenderScene, OnlyTheFirstActiveCameraAndDrawnSpritesShow) {
    // The fixture's camera was created first, so drawing has to pass over it to reach the second
    // one.
    camera->SetEnabled(false);
    auto& second = engine.CreateObject("second camera").AddComponent<Camera>();
    second.orthographicSize = 7.5f;
    second.backgroundColor = Color::FromHex(0x104010FF);
    second.transform().SetPosition({4, 0});
    AddSquare(kRed, {4, 0});
    // One square is switched off by its component and the other by its object; either way it must
    // not show.
    AddSquare(kGreen, {4, 3}).SetEnabled(false);
    AddSquare(kBlue, {4, -3}).object().SetActive(false);
    Draw();
    // The second camera stands at (4, 0), so the middle pixel shows that world point. Pixels are
    // read directly because At maps through the fixture's disabled camera.
    EXPECT_EQ(Hex(kRed), Hex(canvas.PixelAt(80, 60)));
    // 24 pixels are 3 units at 8 pixels a unit, so these two probes hit the centres of the hidden
    // squares.
    EXPECT_EQ("104010ff", Hex(canvas.PixelAt(80, 60 - 24)));
    EXPECT_EQ("104010ff", Hex(canvas.PixelAt(80, 60 + 24)));

    second.object().SetActive(false);
    Draw();
    EXPECT_EQ("000000ff", Hex(canvas.PixelAt(80, 60)));  // no camera: black, nothing drawn
}

TEST_F(RenderScene, EachDrawShowsTheSceneAsItIsThen) {
    SpriteRenderer& red = AddSquare(kRed, {0, 0});
    Draw();
    EXPECT_EQ(Hex(kRed), At({0, 0}));

    SpriteRenderer& green = AddSquare(kGreen, {0, 0});  // same layer and order: later draws on top
    Draw();
    EXPECT_EQ(Hex(kGreen), At({0, 0}));

    red.object().SetParent(&green.object());  // now after green in scene order
    Draw();
    EXPECT_EQ(Hex(kRed), At({0, 0}));

    // Removes only the renderer; its object stays in the scene as a child of green's.
    red.object().RemoveComponent(red);
    Draw();
    EXPECT_EQ(Hex(kGreen), At({0, 0}));

    engine.Destroy(green.object());
    // The destroyed object is expected to be gone once a frame has run, so one is run before
    // drawing again.
    engine.Frame(1.0 / 60.0);
    Draw();
    EXPECT_EQ(Hex(kBackground), At({0, 0}));

    engine.Destroy(camera->object());
    engine.Frame(1.0 / 60.0);
    Draw();
    EXPECT_EQ("000000ff", Hex(canvas.PixelAt(80, 60)));  // no camera left: black
}

// The default shader multiplies texture and renderer colour, while the text shader takes only
// alpha from the texture and its colour from the renderer. Over black, a pixel at alpha 0x80 keeps
// about half of its colour: 0x33 is 51, and 51 * 128 / 255 is about 26, or 0x1A.
TEST_F(RenderScene, ShaderLooks) {
    struct Case {
        const char* shader;
        uint32_t color;
        uint32_t opaquePixel;
        uint32_t halfPixel;  // a pixel at half alpha, over black
    };
    const Case cases[] = {
        {"Sprites/Default", 0xFFFFFFFF, 0x3366CCFF, 0x1A3366FF},
        {"Sprites/Default", 0xFF0000FF, 0x330000FF, 0x1A0000FF},
        {"GUI/Text Shader", 0xFFFFFFFF, 0xFFFFFFFF, 0x808080FF},
        {"GUI/Text Shader", 0x00FF00FF, 0x00FF00FF, 0x008000FF},
    };
    camera->backgroundColor = Color::Black();
    // Opaque blue-ish, fully transparent, half transparent.
    auto& renderer = Add(MakeSprite(MakeTexture(3, 1, {0x3366CCFF, 0x3366CC00, 0x3366CC80})), {0, 0});
    // The sprite is 3 units wide around the origin, so its pixels are centred at x = -1, 0 and 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shader) + " " + Hex(c.color));
        renderer.material.shader = engine::Shader::Find(c.shader);
        renderer.color = Color::FromHex(c.color);
        Draw();
        EXPECT_EQ(Hex(c.opaquePixel), At({-1, 0}));
        // The middle pixel has a colour but zero alpha, so none of that colour may show with
        // either shader.
        EXPECT_EQ("000000ff", At({0, 0}));
        // Read as a colour, not as text, because blending may round differently by a step; each
        // channel may be off by up to 2.5 steps of 255.
        Color half = canvas.PixelAt(static_cast<int>(camera->WorldToScreen({1, 0}, canvas.size()).x), 60);
        Color expected = Color::FromHex(c.halfPixel);
        EXPECT_NEAR(expected.r, half.r, 2.5 / 255) << Hex(half);
        EXPECT_NEAR(expected.g, half.g, 2.5 / 255) << Hex(half);
        EXPECT_NEAR(expected.b, half.b, 2.5 / 255) << Hex(half);
    }
}

TEST_F(RenderScene, PivotStaysOnTheObjectThroughFlipsAndMirroringScales) {
    struct Case {
        const char* name;
        bool across;  // Across() with pivot at its left middle, else Down() with pivot at bottom middle
        bool flipX;
        bool flipY;
        Vec2 scale;
        std::vector<std::pair<Vec2, uint32_t>> probes;
    };
    // Unflipped, red covers x from 0 to 1 and blue from 1 to 2, both right of the pivot. flipX
    // mirrors them to the left of it. A scale of -2 mirrors and stretches: red runs from 0 to -2
    // and blue from -2 to -4, so -4.5 is already background. A flip together with a mirroring
    // scale cancels out.
    const std::vector<Case> cases = {
        {"plain", true, false, false, {1, 1}, {{{0.5f, 0}, kRed}, {{1.5f, 0}, kBlue}, {{-0.5f, 0}, kBackground}}},
        {"flipX", true, true, false, {1, 1}, {{{-0.5f, 0}, kRed}, {{-1.5f, 0}, kBlue}, {{0.5f, 0}, kBackground}}},
        {"negative x scale", true, false, false, {-2, 1},
         {{{-1, 0}, kRed}, {{-3, 0}, kBlue}, {{1, 0}, kBackground}, {{-4.5f, 0}, kBackground}}},
        {"flipX undoes a mirroring scale", true, true, false, {-1, 1}, {{{0.5f, 0}, kRed}, {{1.5f, 0}, kBlue}}},
        {"flipY ignores the x axis", true, false, true, {1, 1}, {{{0.5f, 0}, kRed}, {{1.5f, 0}, kBlue}}},
        {"upright", false, false, false, {1, 1}, {{{0, 0.5f}, kBlue}, {{0, 1.5f}, kRed}, {{0, -0.5f}, kBackground}}},
        {"flipY", false, false, true, {1, 1}, {{{0, -0.5f}, kBlue}, {{0, -1.5f}, kRed}, {{0, 0.5f}, kBackground}}},
        {"negative y scale", false, false, false, {1, -1}, {{{0, -0.5f}, kBlue}, {{0, -1.5f}, kRed}}},
    };
    auto& across = Add(MakeSprite(Across(), {0, 0.5f}), {0, 0});
    auto& down = Add(MakeSprite(Down(), {0.5f, 0}), {0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer& shown = c.across ? across : down;
        // Both sprites sit at the origin, so the one not under test is switched off, or it could
        // cover the probes.
        across.SetEnabled(c.across);
        down.SetEnabled(!c.across);
        // The renderers are reused, so each case sets both flips and the scale again; otherwise
        // values from the case before would carry over.
        shown.flipX = c.flipX;
        shown.flipY = c.flipY;
        shown.transform().SetLocalScale(c.scale);
        Draw();
        for (const auto& [point, rgba] : c.probes)
            EXPECT_EQ(Hex(rgba), At(point)) << "at (" << point.x << ", " << point.y << ")";
    }
}

TEST_F(RenderScene, WorldRotationTurnsCounterClockwiseOnScreen) {
    SceneObject& mast = engine.CreateObject("mast");
    mast.transform().SetPosition({-2, 0});
    mast.transform().SetRotation(60.0f);
    // 30 more degrees on the child: the arm points straight up from the parent's position.
    auto& arm = Add(MakeSprite(MakeTexture(4, 1, {kRed, kRed, kBlue, kBlue}), {0, 0.5f}), {-2, 0}, 0, "Default",
                    &mast);
    arm.transform().SetLocalRotation(30.0f);
    Draw();
    // The arm is 4 units long from its pivot, so red covers y from 0 to 2 and blue from 2 to 4.
    // The first background probe would be hit if the arm turned clockwise, the second if it lay
    // flat.
    EXPECT_EQ(Hex(kRed), At({-2, 1}));
    EXPECT_EQ(Hex(kBlue), At({-2, 3}));
    EXPECT_EQ(Hex(kBackground), At({-2, -2}));
    EXPECT_EQ(Hex(kBackground), At({0, 0}));
}

TEST_F(RenderScene, SpritesPartlyOnScreenAreDrawn) {
    // Centres just past each edge, turned so only their corners reach in.
    const Vec2 centres[] = {{-10.5f, 0}, {10.5f, 0}, {0, 8}, {0, -8}};
    for (Vec2 centre : centres) AddSquare(kRed, centre).transform().SetRotation(45.0f);
    // Both green squares lie wholly outside the view and must not disturb the edge pixels.
    AddSquare(kGreen, {-40, 0});
    AddSquare(kGreen, {0, 1000});
    Draw();
    EXPECT_EQ(Hex(kRed), Hex(canvas.PixelAt(0, 60)));
    EXPECT_EQ(Hex(kRed), Hex(canvas.PixelAt(159, 60)));
    EXPECT_EQ(Hex(kRed), Hex(canvas.PixelAt(80, 0)));
    EXPECT_EQ(Hex(kRed), Hex(canvas.PixelAt(80, 119)));
}

TEST_F(RenderScene, RepeatingMaterialTilesFromTheBottomLeftAndScrollsByItsOffset) {
    struct Case {
        const char* name;
        bool across;
        // Area to fill, in world units. Width 8 holds four 2-unit tiles from x = -4 to 4, and zero
        // falls back to one tile, from -4 to -2. Height 3 with 2-unit tiles gives blue, red, then
        // blue again from the cut-off second tile.
        Vec2 size;
        // Counted in tiles, not units: 0.5 on a 2-unit tile moves the pattern by one unit, so blue
        // appears at x = -3.5 where red was. Whole numbers, negative ones too, bring the same
        // picture back.
        Vec2 offset;
        std::vector<std::pair<Vec2, uint32_t>> probes;
    };
    // Across tiles are 2x1 units, placed with their bottom-left at (-4, 0); Down tiles are 1x2.
    const std::vector<Case> cases = {
        {"four across", true, {8, 1}, {0, 0},
         {{{-3.5f, 0.5f}, kRed}, {{-2.5f, 0.5f}, kBlue}, {{2.5f, 0.5f}, kRed}, {{3.5f, 0.5f}, kBlue},
          {{4.5f, 0.5f}, kBackground}, {{-4.5f, 0.5f}, kBackground}, {{0, 1.5f}, kBackground}}},
        {"half a tile right in the texture moves the pattern left", true, {8, 1}, {0.5f, 0},
         {{{-3.5f, 0.5f}, kBlue}, {{-2.5f, 0.5f}, kRed}, {{3.5f, 0.5f}, kRed}}},
        {"whole tiles change nothing", true, {8, 1}, {-3, 0}, {{{-3.5f, 0.5f}, kRed}, {{-2.5f, 0.5f}, kBlue}}},
        {"zero size is one tile", true, {0, 0}, {0, 0},
         {{{-3.5f, 0.5f}, kRed}, {{-2.5f, 0.5f}, kBlue}, {{-1.5f, 0.5f}, kBackground}}},
        {"a part tile sits at the top", false, {1, 3}, {0, 0},
         {{{-3.5f, 0.5f}, kBlue}, {{-3.5f, 1.5f}, kRed}, {{-3.5f, 2.5f}, kBlue}, {{-3.5f, 3.5f}, kBackground}}},
        {"half a tile up in the texture moves the pattern down", false, {1, 4}, {0, 0.5f},
         {{{-3.5f, 0.5f}, kRed}, {{-3.5f, 1.5f}, kBlue}, {{-3.5f, 3.5f}, kBlue}}},
    };
    auto& across = Add(MakeSprite(Across(), {0, 0}), {-4, 0});
    auto& down = Add(MakeSprite(Down(), {0, 0}), {-4, 0});
    // Repeat is set once for both renderers; size and offset change with each case.
    for (auto* renderer : {&across, &down}) renderer->material.repeat = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer& shown = c.across ? across : down;
        across.SetEnabled(c.across);
        down.SetEnabled(!c.across);
        shown.size = c.size;
        shown.material.mainTextureOffset = c.offset;
        Draw();
        for (const auto& [point, rgba] : c.probes)
            EXPECT_EQ(Hex(rgba), At(point)) << "at (" << point.x << ", " << point.y << ")";
    }
}

// The area runs from x = -1.5 to 1.5 and tiling starts at its left edge, not at the pivot: red to
// -0.5, blue to 0.5, then red to 1.5. The second tile's blue half would follow, but it is cut off,
// so 1.75 shows background.
TEST_F(RenderScene, RepeatingAreaIsCentredOnItsPivotAndClippedToItself) {
    // A 3x1 area of 2x1 tiles around the origin: one and a half tiles.
    auto& renderer = Add(MakeSprite(Across()), {0, 0});
    renderer.material.repeat = true;
    renderer.size = {3, 1};
    Draw();
    EXPECT_EQ(Hex(kBackground), At({-1.75f, 0}));
    EXPECT_EQ(Hex(kRed), At({-1.25f, 0}));
    EXPECT_EQ(Hex(kBlue), At({-0.25f, 0}));
    EXPECT_EQ(Hex(kRed), At({1.25f, 0}));
    EXPECT_EQ(Hex(kBackground), At({1.75f, 0}));
    EXPECT_EQ(Hex(kBackground), At({0, 0.75f}));
}

TEST_F(RenderScene, TextureCacheDropsUnusedUploadsAndForgetsOnRequest) {
    auto& target = canvas.target();
    auto& kept = AddSquare(kRed, {-2, 0});
    auto& dropped = AddSquare(kGreen, {2, 0});
    Draw();
    // Each square is built with its own texture, so two squares mean two cached uploads.
    EXPECT_EQ(2u, target.cachedTextureCount());

    dropped.SetEnabled(false);
    // Each round draws red but not green, then ends the frame. By the end green's upload must have
    // been dropped for lack of use, while red's must survive because it was used throughout.
    for (int frame = 0; frame < 200; ++frame) {
        Draw();
        target.EndFrame();
    }
    EXPECT_EQ(1u, target.cachedTextureCount());

    target.ForgetTexture(kept.sprite->texture->id());
    EXPECT_EQ(0u, target.cachedTextureCount());
    target.ForgetTexture(kept.sprite->texture->id());  // already gone: nothing happens
    dropped.SetEnabled(true);
    // Neither texture is cached at this point, so correct colours show that drawing uploads them
    // again when needed.
    Draw();
    EXPECT_EQ(Hex(kRed), At({-2, 0}));
    EXPECT_EQ(Hex(kGreen), At({2, 0}));
}

TEST_F(RenderScene, ScreenshotIsAPng) {
    AddSquare(kRed, {0, 0});
    AddSquare(kGreen, {1, 1}, 1);
    Draw();
    auto path = std::filesystem::temp_directory_path() / "cutlass-render-test.png";
    canvas.SavePng(path.string());
    std::ifstream file(path, std::ios::binary);
    // Filled with zeros, so if the file is missing or too short the comparison fails instead of
    // reading stray data.
    std::string head(8, '\0');
    file.read(head.data(), 8);
    EXPECT_EQ(std::string("\x89PNG\r\n\x1a\n", 8), head);
    // A PNG signature takes 8 bytes, and the header chunk 25: 4 for length, 4 for type, 13 for
    // data and 4 for the checksum.
    EXPECT_GT(std::filesystem::file_size(path), 8u + 25u);  // past the signature and header chunk
    std::filesystem::remove(path);

    // The parent directory does not exist, so the file cannot be created and saving has to report
    // that by throwing.
    EXPECT_THROW(canvas.SavePng((std::filesystem::temp_directory_path() / "no-such-dir" / "x.png").string()),
                 std::runtime_error);
    // Columns run from 0 to 159, so 160 is the first one outside.
    EXPECT_THROW(canvas.PixelAt(160, 0), std::out_of_range);
}

}  // namespace
