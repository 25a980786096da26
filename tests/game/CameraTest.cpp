#include <gtest/gtest.h>

#include <string>

#include "LevelScene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/pirate/InputSystem.h"
#include "game/world/CameraScript.h"
#include "game/world/PixelPerfectCam.h"
#include "game/world/changeCameraSize.h"

namespace game::testing {
namespace {

class CameraTest : public LevelScene {
protected:
    // A level camera as the level frame has it: well back from the scene.
    engine::SceneObject& AddCamera(bool withCamera = true) {
        engine::SceneObject& camera = engine.CreateObject("Main Camera");
        camera.transform().SetDepth(-10.0f);
        if (withCamera) camera.AddComponent<engine::Camera>();
        return camera;
    }
    engine::Camera& camera() { return *engine.FindFirst<engine::Camera>(); }
    engine::Vec2 CameraAt() { return camera().transform().position(); }
    // Long enough for either follower to arrive, to well within a screen pixel.
    void Settle() { driver.RunSeconds(12.0); }
    void SetScreen(int w, int h) { engine.device().screenSize = {w, h}; }
};

TEST_F(CameraTest, PixelPerfectZoomIsAWholeNumberOfTheDesignViewport) {
    AddLevel("map1", {.platformer = false});  // no gravity: the pirate stays where he is put
    Load("map1");
    pirate().transform().SetPosition({0.3f, 0.0f});
    AddCamera().AddComponent<PixelPerfectCam>();
    driver.RunFrames(1);

    struct Case {
        int w, h;
        float size;
        float x;  // where the camera ends up: the pirate's x on the grid of 32 x zoom pixels a unit
    };
    const Case cases[] = {
        {1920, 1080, 5.625f, 29.0f / 96},  // zoom 3
        {1280, 720, 5.625f, 19.0f / 64},   // zoom 2
        {800, 480, 7.5f, 10.0f / 32},      // zoom 1
        {1080, 1920, 15.0f, 19.0f / 64},   // portrait: the width decides, zoom 2
        {960, 640, 5.0f, 19.0f / 64},
        {479, 320, 5.0f, 10.0f / 32},      // smaller than the design: still zoom 1
        {1920, 1081, 5.625f, 29.0f / 96},  // an odd height truncates: 540 / 3 = 180
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // A new screen size (a turned phone, a resized window) is taken on the next frame.
        SetScreen(c.w, c.h);
        driver.RunFrames(1);
        EXPECT_EQ(camera().orthographicSize, c.size);
        Settle();
        EXPECT_NEAR(CameraAt().x, c.x, 1e-4f);
        EXPECT_EQ(camera().orthographicSize, c.size) << "nothing else resizes the view";
    }
}

TEST_F(CameraTest, PixelLockedTargetsRoundHalvesToTheEvenPixel) {
    AddLevel("map1", {.platformer = false});
    Load("map1");
    AddCamera().AddComponent<PixelPerfectCam>();  // 960 x 640: 64 screen pixels a unit
    struct Case {
        float pixels, locked;
    };
    for (const Case& c : {Case{2.5f, 2.0f}, Case{3.5f, 4.0f}, Case{-2.5f, -2.0f}, Case{2.6f, 3.0f}}) {
        SCOPED_TRACE(c.pixels);
        pirate().transform().SetPosition({c.pixels / 64.0f, 0.0f});
        Settle();
        EXPECT_NEAR(CameraAt().x, c.locked / 64.0f, 1e-5f);
    }
}

TEST_F(CameraTest, FollowersLookAheadOnlyOnceThePirateHasTurned) {
    struct Case {
        const char* follower;
        bool platformer;
        float above;  // how far above the pirate the camera settles
    };
    const Case cases[] = {{"PixelPerfectCam", true, 1.2f}, {"CameraScript", true, 1.8f}, {"CameraScript", false, 1.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.follower) + (c.platformer ? " platformer" : " ship"));
        const std::string level = std::string("level_") + c.follower + (c.platformer ? "_platformer" : "_ship");
        AddLevel(level, {.platformer = c.platformer});
        Load(level);
        engine::SceneObject& object = AddCamera();
        if (std::string(c.follower) == "CameraScript")
            object.AddComponent<CameraScript>();
        else
            object.AddComponent<PixelPerfectCam>();
        Settle();
        const engine::Vec2 at = pirate().transform().position();
        // A grid of 64 pixels a unit holds the pixel-perfect target within 1/128.
        EXPECT_NEAR(CameraAt().x, at.x, 0.008f) << "no look-ahead before the first move";
        EXPECT_NEAR(CameraAt().y, at.y + c.above, 0.008f);
        // The smooth follower holds a depth of -10; the pixel-perfect one aims at its own depth,
        // which the bowed path moves a little each time it travels.
        if (std::string(c.follower) == "CameraScript") {
            EXPECT_NEAR(object.transform().depth(), -10.0f, 1e-4f);
        }
        for (int facing : {1, -1}) {
            pirate().inputSystem->SetDirection(facing);
            Settle();
            EXPECT_NEAR(CameraAt().x, at.x + 3.0f * static_cast<float>(facing), 0.008f) << facing;
        }
    }
}

TEST_F(CameraTest, PixelPerfectCamWithoutACameraOnlyWarns) {
    AddLevel("map1", {.platformer = false});
    Load("map1");
    engine::SceneObject& object = AddCamera(/*withCamera=*/false);
    object.transform().SetPosition({4.0f, 4.0f});
    object.AddComponent<PixelPerfectCam>();
    driver.RunSeconds(1.0);
    EXPECT_TRUE(log.Contains("No camera for pixel perfect cam to use"));
    EXPECT_EQ(object.transform().position(), (engine::Vec2{4.0f, 4.0f}));
}

struct TriggerCounter : engine::Behaviour {
    static constexpr const char* kTypeName = "TriggerCounter";
    void OnTriggerEnter(engine::Collider&) override { ++entered; }
    int entered = 0;
};

TEST_F(CameraTest, SizeZonesFollowOnlyThePiratesSolidBody) {
    AddLevel("map1", {.platformer = false});
    Load("map1");
    AddCamera();
    auto zone = [&](const char* name, float left, float camSize) -> engine::SceneObject& {
        engine::SceneObject& object = engine.CreateObject(name);
        object.transform().SetPosition({left + 2.0f, 0.0f});
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize({4.0f, 4.0f});
        box.SetTrigger(true);
        object.AddComponent<changeCameraSize>().camSize = camSize;
        return object;
    };
    auto& wide = zone("Wide", 20.0f, 7.0f).AddComponent<TriggerCounter>();
    zone("Wider", 23.0f, 9.0f);  // overlaps the right end of the first
    auto putPirate = [&](float x) {
        pirate().transform().SetPosition({x, 0.0f});
        driver.RunFrames(2);
        return camera().orthographicSize;
    };

    // His own trigger reaches three units ahead: it alone inside the zone changes nothing.
    EXPECT_EQ(putPirate(18.0f), 5.0f);
    // Nor does something solid that is not the pirate.
    Object("Crate").transform().SetPosition({21.0f, 0.0f});
    driver.RunFrames(2);
    EXPECT_EQ(wide.entered, 2);
    EXPECT_EQ(camera().orthographicSize, 5.0f);
    Object("Crate").transform().SetPosition({-5.0f, 0.0f});

    // In one zone, then in both: each restores what it found on entry.
    EXPECT_EQ(putPirate(21.0f), 7.0f);
    EXPECT_EQ(putPirate(23.5f), 9.0f);
    EXPECT_EQ(putPirate(21.0f), 7.0f);
    EXPECT_EQ(putPirate(10.0f), 5.0f);
}

}  // namespace
}  // namespace game::testing
