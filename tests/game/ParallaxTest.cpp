/*
 * Checks that a parallax layer moves from its own starting place by the pirate's displacement
 * times the layer's speed, with a separate factor for each axis.
 */
#include <gtest/gtest.h>

#include "LevelScene.h"
#include "game/world/Parallax.h"

namespace game::testing {
namespace {

class ParallaxTest : public LevelScene {
protected:
    engine::SceneObject& Layer(const char* name, engine::Vec2 at, float speed, float speedY) {
        engine::SceneObject& layer = engine.CreateObject(name);
        layer.transform().SetPosition(at);
        auto& parallax = layer.AddComponent<Parallax>();
        parallax.speed = speed;
        parallax.speedY = speedY;
        return layer;
    }
};

TEST_F(ParallaxTest, LayersFollowAFractionOfThePiratesOwnMovement) {
    AddLevel("map1", {.platformer = false});  // no gravity: the pirate stays where he is put
    Load("map1");
    engine::SceneObject& far = Layer("Far", {0.0f, 3.0f}, 0.5f, 0.0f);
    engine::SceneObject& near = Layer("Near", {1.0f, 3.0f}, 1.0f, 0.25f);
    far.transform().SetDepth(4.0f);
    // This frame runs before the pirate is moved, so the layers take their first step while he is
    // still at his starting place.
    driver.RunFrames(1);
    EXPECT_EQ(far.transform().depth(), 0.0f) << "a layer stands at depth 0 from its first step on";

    // He moves by (4, 2). Far goes 4 * 0.5 = 2 to the right; Near goes 4 * 1 right and 2 * 0.25
    // up, from (1, 3) to (5, 3.5).
    pirate().transform().SetPosition(pirate().transform().position() + engine::Vec2{4.0f, 2.0f});
    // Three frames for one move: a layer must not add the same shift again while he stands still.
    driver.RunFrames(3);
    // Speed 0 upwards: never a vertical move, however the pirate climbs.
    EXPECT_EQ(far.transform().position(), (engine::Vec2{2.0f, 3.0f}));
    EXPECT_EQ(near.transform().position(), (engine::Vec2{5.0f, 3.5f}));
}

}  // namespace
}  // namespace game::testing
