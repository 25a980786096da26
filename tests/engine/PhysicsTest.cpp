/*
 * Tests bodies, colliders, triggers, spatial queries and hinge joints through the engine's frame
 * loop, with one physics step to a frame. A shared fixture builds standing boxes and weightless
 * balls that each carry a log of trigger events; tests place them, run a known number of steps and
 * compare positions or the logged enters and leaves. Moves made through a transform are checked
 * after a frame, while switching a collider or object off is checked right after the call. Several
 * expectations depend on the exact step count, so the step length and the run lengths belong
 * together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"

using engine::Body;
using engine::BodyType;
using engine::BoxCollider;
using engine::CircleCollider;
using engine::Collider;
using engine::Engine;
using engine::HingeJoint;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr double kStep = 0.02;  // one frame, one physics step

// Writes "enter:<other object>" and "leave:<other object>".
class TriggerLog : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "TriggerLog";
    std::vector<std::string> events;
    // Optional hooks that run after the event is noted, so the list keeps the order of arrival
    // even when a hook changes the scene.
    std::function<void(Collider& other)> onEnter;
    std::function<void()> onLeave;

    void OnTriggerEnter(Collider& other) override {
        // The name is copied as text because the other object may be destroyed before the log is
        // read.
        events.push_back("enter:" + other.object().name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerLeave(Collider& other) override {
        events.push_back("leave:" + other.object().name());
        if (onLeave) onLeave();
    }
};

using Events = std::vector<std::string>;

// Keeps the order of the result, so tests can check order as well as content.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (const Collider* collider : colliders) names.push_back(collider->object().name());
    return names;
}

class PhysicsFixture : public ::testing::Test {
protected:
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest whole step: a quotient such as 0.6 / 0.02 may come out
        // a hair under 30, and plain truncation would then lose a step.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) engine.Frame(kStep);
    }

    // A box standing on its own, with a log.
    SceneObject& Zone(const std::string& name, Vec2 at, Vec2 size = {2, 2}, bool trigger = true) {
        SceneObject& zone = engine.CreateObject(name);
        zone.transform().SetPosition(at);
        // The log goes on first. A test may add a second one later, and Log still reads this one.
        zone.AddComponent<TriggerLog>();
        auto& box = zone.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return zone;
    }

    // A small weightless ball on a dynamic body, with a log.
    SceneObject& Ball(const std::string& name, Vec2 at, Vec2 velocity = {}, bool trigger = false) {
        SceneObject& ball = engine.CreateObject(name);
        ball.transform().SetPosition(at);
        ball.AddComponent<TriggerLog>();
        auto& body = ball.AddComponent<Body>();
        // Without gravity the ball moves by its velocity alone, so its place at a given time is
        // simple arithmetic.
        body.SetGravityScale(0);
        body.SetVelocity(velocity);
        auto& circle = ball.AddComponent<CircleCollider>();
        circle.SetRadius(0.25f);
        circle.SetTrigger(trigger);
        return ball;
    }

    // Reads the first TriggerLog and needs the object to have one. The list comes back by
    // reference, so a test can also clear it.
    static Events& Log(SceneObject& object) { return object.GetComponent<TriggerLog>()->events; }

    Engine engine;
};

using PhysicsBody = PhysicsFixture;
using PhysicsCollider = PhysicsFixture;
using PhysicsTrigger = PhysicsFixture;
using PhysicsQuery = PhysicsFixture;

// ---- Bodies

struct MotionCase {
    const char* name;
    BodyType type;
    float gravityScale;
    bool falls;
};

class PhysicsBodyMotion : public PhysicsFixture, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(PhysicsBodyMotion, OneSecondUnderGravityWritesThePositionBack) {
    SceneObject& crate = engine.CreateObject("crate");
    crate.transform().SetPosition({3, 10});
    auto& body = crate.AddComponent<Body>();
    body.SetBodyType(GetParam().type);
    body.SetGravityScale(GetParam().gravityScale);
    crate.AddComponent<BoxCollider>();

    // 1.0 s is 50 steps, the n used in the formula below.
    Run(1.0);

    // Box2D steps the velocity first, then the position: g dt^2 n(n + 1) / 2 after n steps.
    double drop = GetParam().falls ? GetParam().gravityScale * 9.81 * kStep * kStep * 50 * 51 / 2 : 0.0;
    // At scale 1 the drop is 9.81 * 0.0004 * 1275, about 5.003. The textbook 9.81 / 2 = 4.905
    // would be off by about 0.1, far beyond the tolerance, so the stepped formula is needed.
    EXPECT_NEAR(10 - drop, crate.transform().position().y, 1e-3);
    EXPECT_FLOAT_EQ(3, crate.transform().position().x);
    // The object's transform and the body must agree after the step, whichever type the body has.
    EXPECT_NEAR(crate.transform().position().y, body.position().y, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsBodyMotion,
                         ::testing::Values(MotionCase{"Dynamic", BodyType::Dynamic, 1, true},
                                           MotionCase{"HeavyGravity", BodyType::Dynamic, 2, true},
                                           MotionCase{"NoGravity", BodyType::Dynamic, 0, false},
                                           MotionCase{"Kinematic", BodyType::Kinematic, 1, false},
                                           MotionCase{"Static", BodyType::Static, 1, false}),
                         [](const auto& named) { return std::string(named.param.name); });

TEST_F(PhysicsBody, MassIsTheSettingWhateverTheArea) {
    // An impulse of 4 shows the mass the solver really uses.
    struct Case {
        float mass;
        float expectedMass;
    };
    for (Case c : {Case{2, 2}, Case{0.5f, 0.5f}, Case{0, 4}}) {  // 0: a 2 x 2 box at density 1
        SceneObject& crate = engine.CreateObject("crate");
        auto& body = crate.AddComponent<Body>();
        body.SetGravityScale(0);
        // Set before there is a collider; the value must still hold once the shape is added.
        body.SetMass(c.mass);
        crate.AddComponent<BoxCollider>().SetSize({2, 2});
        body.AddImpulse({4, 0});
        EXPECT_FLOAT_EQ(c.expectedMass, body.mass()) << c.mass;
        // An impulse changes velocity by impulse over mass at once: 4 / 2 = 2, 4 / 0.5 = 8, and 4
        // / 4 = 1 where a setting of 0 leaves the mass to the shape's area.
        EXPECT_NEAR(4 / c.expectedMass, body.velocity().x, 1e-4) << c.mass;
        engine.Destroy(crate);
        // The destroyed crate goes in this frame; otherwise the next one would be created on top
        // of it.
        engine.Frame(kStep);
    }
}

TEST_F(PhysicsBody, ForceLastsOneStep) {
    SceneObject& crate = engine.CreateObject("crate");
    auto& body = crate.AddComponent<Body>();
    body.SetGravityScale(0);
    crate.AddComponent<CircleCollider>();
    body.SetMass(2);
    body.AddForce({10, 0});
    engine.Frame(kStep);
    engine.Frame(kStep);
    // 10 / 2 * 0.02 = 0.1 from the first step. Had the force stayed on for the second, the speed
    // would be 0.2.
    EXPECT_NEAR(10 / 2.0 * kStep, body.velocity().x, 1e-4);
}

TEST_F(PhysicsBody, FollowsItsObjectMovedByCode) {
    SceneObject& raft = engine.CreateObject("raft");
    auto& body = raft.AddComponent<Body>();
    body.SetGravityScale(0);
    raft.AddComponent<CircleCollider>();
    engine.Frame(kStep);

    // Moves the transform, not the body; the next frame has to carry the new place over instead of
    // writing the old one back.
    raft.transform().SetPosition({5, 3});
    engine.Frame(kStep);
    EXPECT_NEAR(5, body.position().x, 1e-5);
    EXPECT_NEAR(3, body.position().y, 1e-5);
    EXPECT_NEAR(5, raft.transform().position().x, 1e-5);

    // A body on a child follows when its parent is moved.
    SceneObject& dock = engine.CreateObject("dock");
    // Hanging the raft under the dock keeps its world position of (5, 3), so moving the dock by -2
    // should bring the body to x = 3.
    raft.SetParent(&dock);
    dock.transform().SetPosition({-2, 0});
    engine.Frame(kStep);
    EXPECT_NEAR(3, body.position().x, 1e-4);
}

TEST_F(PhysicsCollider, OnItsOwnFollowsPositionRotationAndScaleSetByCode) {
    SceneObject& plank = Zone("plank", {0, 0}, {4, 0.2f}, false);
    EXPECT_EQ(nullptr, plank.GetComponent<Collider>()->body());
    // The plank is 4 long and reaches 2 to each side, so a probe at 1.8 touches it just inside its
    // end. The same probe is moved along after each change below.
    EXPECT_EQ(1u, engine.physics().OverlapCircle({1.8f, 0}, 0.05f).size());

    plank.transform().SetPosition({10, 0});
    engine.Frame(kStep);
    EXPECT_TRUE(engine.physics().OverlapCircle({1.8f, 0}, 0.05f).empty());
    EXPECT_EQ(1u, engine.physics().OverlapCircle({11.8f, 0}, 0.05f).size());

    plank.transform().SetRotation(90);
    engine.Frame(kStep);
    EXPECT_TRUE(engine.physics().OverlapCircle({11.8f, 0}, 0.05f).empty());
    // Turned by 90 degrees the plank stands upright, so its end is now above the centre, at (10,
    // 1.8).
    EXPECT_EQ(1u, engine.physics().OverlapCircle({10, 1.8f}, 0.05f).size());

    plank.transform().SetLocalScale({2, 1});
    engine.Frame(kStep);
    // Doubling the local x scale doubles the half length to 4, so 3.8 along the turned plank is
    // inside; before it was well outside.
    EXPECT_EQ(1u, engine.physics().OverlapCircle({10, 3.8f}, 0.05f).size());
}

TEST_F(PhysicsBody, AddedAboveExistingCollidersCarriesThem) {
    SceneObject& ship = engine.CreateObject("ship");
    ship.transform().SetPosition({0, 10});
    SceneObject& hull = engine.CreateObject("hull", &ship);
    hull.transform().SetLocalPosition({1, 0});
    auto& circle = hull.AddComponent<CircleCollider>();
    // Until a body appears on it or above it, the collider stands on its own.
    ASSERT_EQ(nullptr, circle.body());

    auto& body = ship.AddComponent<Body>();
    // Adding the body takes over a collider that already exists on a child, at once and without a
    // frame.
    EXPECT_EQ(&body, circle.body());
    Run(0.5);
    // 25 steps drop it by about 1.28, to around 8.7, comfortably under 9.
    EXPECT_LT(ship.transform().position().y, 9);
    // The shape went along with the body, one unit to the right of it.
    Vec2 hullAt = hull.transform().position();
    EXPECT_EQ(std::vector<std::string>{"hull"}, Names(engine.physics().OverlapCircle(hullAt, 0.05f)));
    EXPECT_NEAR(1, hullAt.x, 1e-4);
}

TEST_F(PhysicsBody, SettingsAreCopiedByInstantiate) {
    engine.RegisterTemplate("banana", [](SceneObject& root) {
        // The settings go through setters on a template. The copy must have the same values and a
        // working body, shapes and joint of its own.
        auto& body = root.AddComponent<Body>();
        body.SetBodyType(BodyType::Kinematic);
        body.SetMass(3);
        body.SetGravityScale(0.5f);
        body.SetLinearDrag(0.25f);
        body.SetFixedRotation(true);
        body.SetVelocity({1, 2});
        auto& circle = root.AddComponent<CircleCollider>();
        circle.SetRadius(2);
        circle.SetOffset({0, 1});
        circle.SetTrigger(true);
        root.AddComponent<BoxCollider>().SetSize({3, 4});
        auto& hinge = root.AddComponent<HingeJoint>();
        hinge.SetAnchor({0, 1});
        hinge.SetConnectedAnchor({5, 6});
    });
    SceneObject& copy = engine.Instantiate(*engine.FindTemplate("banana"), {0, 0});
    auto& body = *copy.GetComponent<Body>();
    EXPECT_EQ(BodyType::Kinematic, body.bodyType());
    EXPECT_EQ(3, body.mass());
    EXPECT_EQ(0.5f, body.gravityScale());
    EXPECT_EQ(0.25f, body.linearDrag());
    EXPECT_TRUE(body.fixedRotation());
    EXPECT_EQ((Vec2{1, 2}), body.velocity());
    auto& circle = *copy.GetComponent<CircleCollider>();
    EXPECT_EQ(2, circle.radius());
    EXPECT_EQ((Vec2{0, 1}), circle.offset());
    EXPECT_TRUE(circle.isTrigger());
    // The copied circle belongs to the copied body; a pointer to the template's body would show
    // that the link was not remade.
    EXPECT_EQ(&body, circle.body());
    EXPECT_EQ((Vec2{3, 4}), copy.GetComponent<BoxCollider>()->size());
    EXPECT_EQ((Vec2{0, 1}), copy.GetComponent<HingeJoint>()->anchor());
    EXPECT_EQ((Vec2{5, 6}), copy.GetComponent<HingeJoint>()->connectedAnchor());
    // No connected body was set, and the joint still counts as joined: it then holds to a point in
    // the world.
    EXPECT_TRUE(copy.GetComponent<HingeJoint>()->isJoined());
}

// ---- Triggers

struct PassCase {
    const char* name;
    bool zoneIsTrigger;
    bool ballIsTrigger;
    // Whether this pairing should give events: true when at least one side is a trigger.
    bool reports;
};

class PhysicsTriggerPass : public PhysicsFixture, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PhysicsTriggerPass, BallThroughAZoneEntersOnceAndLeavesOnce) {
    SceneObject& zone = Zone("zone", {0, 0}, {2, 2}, GetParam().zoneIsTrigger);
    // At 5 units a second from x = -3, the ball with its radius of 0.25 reaches the zone's edge at
    // x = -1.25 after 0.35 s. It stands in the middle at 0.6 s, leaves at 1.25 after 0.85 s and is
    // at 3 when the second run ends.
    SceneObject& ball = Ball("ball", {-3, 0}, {5, 0}, GetParam().ballIsTrigger);

    Run(0.6);  // well inside: many steps of touching
    Events entered = GetParam().reports ? Events{"enter:ball"} : Events{};
    // Many steps of overlap must still give a single enter.
    EXPECT_EQ(entered, Log(zone));
    Run(0.6);
    Events passed = GetParam().reports ? Events{"enter:ball", "leave:ball"} : Events{};
    EXPECT_EQ(passed, Log(zone));
    Events ballPassed = GetParam().reports ? Events{"enter:zone", "leave:zone"} : Events{};
    EXPECT_EQ(ballPassed, Log(ball));
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsTriggerPass,
                         ::testing::Values(PassCase{"SolidThroughTrigger", true, false, true},
                                           PassCase{"TriggerThroughSolid", false, true, true},
                                           PassCase{"TriggerThroughTrigger", true, true, true},
                                           PassCase{"SolidAgainstSolid", false, false, false}),
                         [](const auto& named) { return std::string(named.param.name); });

// The ways a touching pair can be parted without moving either side: a collider, a whole object or
// the body that carries a collider.
enum class SwitchOff { ZoneCollider, ZoneObject, BallCollider, BallObject, BallBody };

struct SwitchCase {
    const char* name;
    SwitchOff what;
};

class PhysicsTriggerSwitch : public PhysicsFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(PhysicsTriggerSwitch, SwitchingOffLeavesAtOnceAndSwitchingOnEntersAgain) {
    SceneObject& zone = Zone("zone", {0, 0});
    SceneObject& ball = Ball("ball", {0, 0});
    // The two overlap from the start, so one step is enough for the enter.
    engine.Frame(kStep);
    ASSERT_EQ(Events{"enter:ball"}, Log(zone));

    // Turns the chosen part off or on again, so the same steps serve each row of the table.
    auto flip = [&](bool on) {
        switch (GetParam().what) {
            case SwitchOff::ZoneCollider: zone.GetComponent<Collider>()->SetEnabled(on); break;
            case SwitchOff::ZoneObject: zone.SetActive(on); break;
            case SwitchOff::BallCollider: ball.GetComponent<Collider>()->SetEnabled(on); break;
            case SwitchOff::BallObject: ball.SetActive(on); break;
            case SwitchOff::BallBody: ball.GetComponent<Body>()->SetEnabled(on); break;
        }
    };
    flip(false);
    // The side switched off as a whole cannot hear anything; the other side always does.
    bool zoneHears = GetParam().what != SwitchOff::ZoneObject;
    bool ballHears = GetParam().what != SwitchOff::BallObject;
    // Checked before a frame runs, so the leave must be delivered inside the switching call
    // itself.
    EXPECT_EQ(zoneHears ? Events({"enter:ball", "leave:ball"}) : Events{"enter:ball"}, Log(zone));
    EXPECT_EQ(ballHears ? Events({"enter:zone", "leave:zone"}) : Events{"enter:zone"}, Log(ball));
    engine.Frame(kStep);
    // The step that follows must not report the same leave again.
    EXPECT_EQ(zoneHears ? 2u : 1u, Log(zone).size());

    flip(true);
    engine.Frame(kStep);
    EXPECT_EQ("enter:ball", Log(zone).back());
    EXPECT_EQ("enter:zone", Log(ball).back());
    // One enter, one leave and a new enter make 3. A zone that was itself inactive missed the
    // leave and so has 2.
    EXPECT_EQ(zoneHears ? 3u : 2u, Log(zone).size());
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsTriggerSwitch,
                         ::testing::Values(SwitchCase{"ZoneCollider", SwitchOff::ZoneCollider},
                                           SwitchCase{"ZoneObject", SwitchOff::ZoneObject},
                                           SwitchCase{"BallCollider", SwitchOff::BallCollider},
                                           SwitchCase{"BallObject", SwitchOff::BallObject},
                                           SwitchCase{"BallBody", SwitchOff::BallBody}),
                         [](const auto& named) { return std::string(named.param.name); });

TEST_F(PhysicsTrigger, DestroyingOneSideTellsOnlyTheOther) {
    // Both directions are tried, since the side with the body and the side without one are torn
    // down differently.
    for (bool destroyBall : {true, false}) {
        SceneObject& zone = Zone("zone", {0, 0});
        SceneObject& ball = Ball("ball", {0, 0});
        engine.Frame(kStep);
        SceneObject& doomed = destroyBall ? ball : zone;
        SceneObject& survivor = destroyBall ? zone : ball;
        // Copied now because the object is gone when the name is needed.
        std::string doomedName = doomed.name();
        // Added last, so it still takes part while the colliders before it are torn down.
        auto& lateLog = doomed.AddComponent<TriggerLog>();
        bool doomedHeard = false;
        // Writes to a local by reference; the log holding this hook is destroyed within the same
        // pass, before that local goes out of scope.
        lateLog.onLeave = [&] { doomedHeard = true; };

        engine.Destroy(doomed);
        EXPECT_EQ(1u, Log(survivor).size());  // nothing until the end of the frame
        engine.Frame(kStep);
        EXPECT_EQ(Events({"enter:" + doomedName, "leave:" + doomedName}), Log(survivor)) << doomedName;
        EXPECT_FALSE(doomedHeard) << doomedName;
        // Clears the field for the second pass, which uses the same names and places.
        engine.Destroy(survivor);
        engine.Frame(kStep);
    }
}

TEST_F(PhysicsTrigger, OnAChildAlsoTellsTheBodysObject) {
    SceneObject& zone = Zone("zone", {0, 0});
    SceneObject& ship = engine.CreateObject("ship");
    // With the hull one unit to its right, the ship at -4 puts the hull at -3. The ship has no
    // collider of its own.
    ship.transform().SetPosition({-4, 0});
    ship.AddComponent<TriggerLog>();
    auto& body = ship.AddComponent<Body>();
    body.SetGravityScale(0);
    SceneObject& hull = engine.CreateObject("hull", &ship);
    hull.transform().SetLocalPosition({1, 0});
    hull.AddComponent<TriggerLog>();
    hull.AddComponent<CircleCollider>().SetRadius(0.25f);

    body.SetVelocity({5, 0});
    Run(0.5);  // hull from -3 to -0.5
    EXPECT_EQ(Events{"enter:zone"}, Log(ship));
    EXPECT_EQ(Events{"enter:zone"}, Log(hull));
    // The zone is told of the collider that touched it, so it hears the hull and not the ship,
    // while hull and ship both hear of the zone.
    EXPECT_EQ(Events{"enter:hull"}, Log(zone));
    // Carries the hull from -0.5 to 2.5, past 1.25 where it stops touching.
    Run(0.6);
    EXPECT_EQ(Events({"enter:zone", "leave:zone"}), Log(ship));
    EXPECT_EQ(Events({"enter:zone", "leave:zone"}), Log(hull));
    EXPECT_EQ(Events({"enter:hull", "leave:hull"}), Log(zone));
}

TEST_F(PhysicsTrigger, SwitchedOffWhileBeingToldOfAnotherEnter) {
    // A coin picked up on touch: the player's handler switches the coin off at once. Both
    // coins come in the same step, so the second coin's news is still queued when it happens.
    SceneObject& player = Ball("player", {0, 0});
    SceneObject& first = Zone("first", {5, 0}, {1, 1});
    SceneObject& second = Zone("second", {5, 0.2f}, {1, 1});
    // Starts from an empty list, so the count of 4 below covers the two coins alone.
    Log(player).clear();
    player.GetComponent<TriggerLog>()->onEnter = [](Collider& coin) { coin.SetEnabled(false); };

    // At y = 0.1 the ball overlaps both coins at once, which puts their two enters into the same
    // step.
    player.transform().SetPosition({5, 0.1f});
    engine.Frame(kStep);
    Run(0.1);
    // Leaves queued during a delivery go out after the news already queued.
    Events heard = Log(player);
    // Exactly an enter and a leave for each coin, even after some further steps: nothing lost and
    // nothing repeated.
    ASSERT_EQ(4u, heard.size());
    for (const char* coin : {"first", "second"}) {
        // Gives an event's index, or 4 when it is absent. That is why a leave must also lie below
        // 4.
        auto at = [&](const std::string& event) { return std::find(heard.begin(), heard.end(), event) - heard.begin(); };
        EXPECT_LT(at(std::string("enter:") + coin), at(std::string("leave:") + coin)) << coin;
        EXPECT_LT(at(std::string("leave:") + coin), 4) << coin;
    }
    EXPECT_EQ(Events({"enter:player", "leave:player"}), Log(first));
    EXPECT_EQ(Events({"enter:player", "leave:player"}), Log(second));
}

// Box2D leaves a sleeping body out of its stepping, so a new trigger on top of it goes unnoticed
// unless the body is woken.
TEST_F(PhysicsTrigger, AppearingOverASleepingBodyWakesIt) {
    Zone("ground", {0, -1}, {20, 1}, false);
    SceneObject& ball = engine.CreateObject("ball");
    ball.AddComponent<TriggerLog>();
    ball.AddComponent<Body>();
    ball.AddComponent<CircleCollider>();
    Run(3.0);  // lands and falls asleep
    // Remembers where the ball settled, so the coin can be placed exactly over it.
    Vec2 resting = ball.transform().position();

    engine.RegisterTemplate("coin", [](SceneObject& root) {
        root.AddComponent<TriggerLog>();
        // The trigger has no body of its own; only the sleeping ball could make the pair move.
        root.AddComponent<BoxCollider>().SetTrigger(true);
    });
    SceneObject& coin = engine.Instantiate(*engine.FindTemplate("coin"), resting);
    engine.Frame(kStep);
    EXPECT_EQ(Events{"enter:ball"}, Log(coin));
    EXPECT_EQ(Events{"enter:coin"}, Log(ball));
}

// The counterpart of the test above: the trigger moves off and the ball stays put, yet the leave
// must reach both sides.
TEST_F(PhysicsTrigger, MovingAwayFromASleepingBodyLeavesIt) {
    Zone("ground", {0, -1}, {20, 1}, false);
    SceneObject& ball = engine.CreateObject("ball");
    ball.AddComponent<TriggerLog>();
    ball.AddComponent<Body>();
    ball.AddComponent<CircleCollider>();
    // Spans -1 to 1 around the origin, where the ball starts and where it comes to rest.
    SceneObject& zone = Zone("zone", {0, 0});
    Run(3.0);  // lands inside the zone and falls asleep
    ASSERT_EQ(Events{"enter:zone"}, Log(ball));

    // Far enough that the two no longer overlap; the ball itself has not moved and is asleep.
    zone.transform().SetPosition({8, 0});
    engine.Frame(kStep);
    EXPECT_EQ((Events{"enter:zone", "leave:zone"}), Log(ball));
    EXPECT_EQ((Events{"enter:ball", "leave:ball"}), Log(zone));
}

// ---- Queries

TEST_F(PhysicsQuery, OverlapCircleIncludesTriggersSkipsDisabledInCreationOrder) {
    Zone("solid", {0.5f, 0}, {1, 1}, false);
    Zone("trigger", {-0.5f, 0}, {1, 1}, true);
    Zone("disabled", {0, 0.5f}).GetComponent<Collider>()->SetEnabled(false);
    Zone("far", {10, 0});
    // Its top is at -0.6 + 0.25 = -0.35, inside the query circle of radius 0.5.
    Ball("ball", {0, -0.6f});
    EXPECT_EQ((std::vector<std::string>{"solid", "trigger", "ball"}), Names(engine.physics().OverlapCircle({0, 0}, 0.5f)));
    // A radius of zero works as a test of a single point.
    EXPECT_EQ(std::vector<std::string>{"far"}, Names(engine.physics().OverlapCircle({10, 0}, 0)));
    EXPECT_TRUE(engine.physics().OverlapCircle({5, 5}, 1).empty());
    // A negative radius finds nothing, even in the middle of a box.
    EXPECT_TRUE(engine.physics().OverlapCircle({10, 0}, -1).empty());
}

TEST_F(PhysicsQuery, RayCastReturnsTheNearestHitTriggersIncluded) {
    // Created out of distance order, so the nearest cannot be the first one found by accident.
    Zone("x3", {3, 0}, {1, 1}, false);
    Zone("x-2 trigger", {-2, 0}, {1, 1}, true);
    Zone("x6", {6, 0}, {1, 1}, false);
    Zone("x-6 disabled", {-6, 0}, {1, 1}, false).GetComponent<Collider>()->SetEnabled(false);
    Zone("x-4", {-4, 0}, {1, 1}, false).GetComponent<Collider>()->SetEnabled(false);
    // Its near face is at 0.75, which the short ray from the origin relies on.
    Zone("x1", {1, 0}, {0.5f, 0.5f}, true);

    auto hit = engine.physics().RayCast({-10, 0}, {3, 0}, 20);  // direction need not be a unit
    ASSERT_TRUE(hit);
    EXPECT_EQ("x-2 trigger", hit->collider->object().name());
    // The box at -2 has its face at -2.5, which is 7.5 from the start at -10. The disabled boxes
    // at -6 and -4 lie nearer and must be passed over. The distance is in world units, so the
    // direction's length of 3 must not scale it.
    EXPECT_NEAR(-2.5f, hit->point.x, 0.02f);  // boxes carry Box2D's thin skin
    EXPECT_NEAR(7.5f, hit->distance, 0.02f);
    // The normal points back against the ray, out of the face that was hit.
    EXPECT_NEAR(-1, hit->normal.x, 1e-5);

    hit = engine.physics().RayCast({10, 0}, {-1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ("x6", hit->collider->object().name());
    EXPECT_NEAR(1, hit->normal.x, 1e-5);

    hit = engine.physics().RayCast({0, 0}, {1, 0}, 0.5f);  // stops short of x1
    EXPECT_FALSE(hit);
    // No direction, no length and nothing in the way each give an empty result instead of an
    // error.
    EXPECT_FALSE(engine.physics().RayCast({-10, 0}, {0, 0}, 20));
    EXPECT_FALSE(engine.physics().RayCast({-10, 0}, {1, 0}, 0));
    EXPECT_FALSE(engine.physics().RayCast({-10, 0}, {0, 1}, 20));
}

// Stacks shapes under the ray in the order ball, trigger, near ground, far ground. The filter must
// make the ray go on past a refused shape, not stop at it.
TEST_F(PhysicsQuery, RayCastPassesThroughCollidersTurnedDown) {
    Ball("own body", {0, 0.5f});
    Zone("zone", {0, -0.3f}, {1, 0.2f}, true);
    Zone("ground", {0, -0.8f}, {1, 0.5f}, false);
    Zone("farther ground", {0, -1.6f}, {1, 0.5f}, false);

    EXPECT_EQ("own body", engine.physics().RayCast({0, 1}, {0, -1}, 5)->collider->object().name());
    // Returns true for colliders that may be hit; here triggers and the caster's own ball are
    // refused.
    auto solidNotOwn = [](const Collider& collider) { return !collider.isTrigger() && collider.object().name() != "own body"; };
    auto hit = engine.physics().RayCast({0, 1}, {0, -1}, 5, solidNotOwn);
    ASSERT_TRUE(hit);
    EXPECT_EQ("ground", hit->collider->object().name());
    // The ground's top is at -0.8 + 0.25 = -0.55, so from y = 1 it is 1.55 away. The farther one
    // would be at 2.35.
    EXPECT_NEAR(1.55f, hit->distance, 0.02f);
    EXPECT_FALSE(engine.physics().RayCast({0, 1}, {0, -1}, 5, [](const Collider&) { return false; }));
}

// ---- Joints

class PhysicsHinge : public PhysicsFixture, public ::testing::WithParamInterface<bool> {};

// Runs twice: once hinged to the branch's body and once to a fixed point in the world at the same
// place. The swing must look the same either way.
TEST_P(PhysicsHinge, BananaHangsFromTheBranch) {
    bool toBranch = GetParam();
    SceneObject& branch = engine.CreateObject("branch");
    branch.transform().SetPosition({0, 5});
    auto& branchBody = branch.AddComponent<Body>();
    branchBody.SetBodyType(BodyType::Static);

    SceneObject& banana = engine.CreateObject("banana");
    banana.transform().SetPosition({1, 5});  // starts level with the branch: it swings down
    banana.AddComponent<Body>();
    banana.AddComponent<BoxCollider>().SetSize({0.3f, 0.6f});
    auto& hinge = banana.AddComponent<HingeJoint>();
    // The anchor is in the banana's own space: one unit left of (1, 5) is (0, 5), exactly where
    // the branch is, so the joint starts without a pull.
    hinge.SetAnchor({-1, 0});
    if (toBranch)
        hinge.SetConnectedBody(&branchBody);
    else
        hinge.SetConnectedAnchor({0, 5});
    ASSERT_TRUE(hinge.isJoined());

    float lowest = 5;
    for (int i = 0; i < 150; ++i) {
        engine.Frame(kStep);
        Vec2 at = banana.transform().position();
        // The hinge lets the banana turn but holds its centre one unit from the pivot throughout
        // the 3 s.
        EXPECT_NEAR(1, Vec2::Distance(at, {0, 5}), 0.05f) << "frame " << i;
        lowest = std::min(lowest, at.y);
    }
    // Checked as the lowest point of the whole run, since the banana may be on its way up again at
    // the end.
    EXPECT_LT(lowest, 4.2f);  // it swung, it did not just float

    // The joint to the world has no second body whose loss could break it.
    if (!toBranch) return;
    // Without the branch the banana falls.
    engine.Destroy(branch);
    engine.Frame(kStep);
    // The frame that removes the branch must also end the joint; the banana's own body stays.
    EXPECT_FALSE(hinge.isJoined());
    float before = banana.transform().position().y;
    Run(2.0);  // long enough to beat any upward swing
    // On a one-unit arm the banana moves at most about 4.4 units a second, the root of 2 * 9.81.
    // Even flung straight up, 2 s bring it about 9 up against nearly 20 down, so it ends more than
    // 5 lower.
    EXPECT_LT(banana.transform().position().y, before - 5);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsHinge, ::testing::Values(true, false),
                         [](const auto& named) { return named.param ? "ToBranch" : "ToWorld"; });

}  // namespace
