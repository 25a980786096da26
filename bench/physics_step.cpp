// One physics step of N falling balls through the engine, against a bare b2World holding the
// same bodies. Both run the same 3 seconds from the same start, so they meet the same contacts.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"

namespace {

constexpr float kRadius = 0.5f;
constexpr float kSpacing = 1.25f;
constexpr float kGroundHalfHeight = 0.5f;
constexpr int kSteps = 150;  // the grid falls, lands and piles up; few bodies get to sleep
constexpr int kRounds = 5;   // engine and raw take turns, so a busy machine hurts both alike

struct Layout {
    std::vector<b2Vec2> balls;
    float groundHalfWidth = 0;
};

Layout MakeLayout(int count) {
    Layout layout;
    int columns = std::max(1, static_cast<int>(2.0 * std::sqrt(count)));
    for (int i = 0; i < count; ++i) {
        int column = i % columns;
        int row = i / columns;
        // Odd rows shifted, so balls land on the gaps below rather than balancing on top.
        float x = (static_cast<float>(column) - static_cast<float>(columns) / 2.0f) * kSpacing +
                  (row % 2 == 1 ? 0.3f : 0.0f);
        float y = 2.0f + static_cast<float>(row) * kSpacing;
        layout.balls.push_back({x, y});
    }
    layout.groundHalfWidth = static_cast<float>(columns) * kSpacing / 2.0f + 5.0f;
    return layout;
}

// The engine weighs a ball at exactly its mass setting (1); the raw world does the same sums.
void SetUnitMass(b2Body& body) {
    body.ResetMassData();
    b2MassData fromArea;
    body.GetMassData(&fromArea);
    b2MassData wanted;
    wanted.mass = 1.0f;
    float toCenter = b2Dot(fromArea.center, fromArea.center);
    wanted.center = fromArea.center;
    wanted.I = (fromArea.I - fromArea.mass * toCenter) * (1.0f / fromArea.mass) + 1.0f * toCenter;
    body.SetMassData(&wanted);
}

// Where the last ball ended up, to check both sides simulated the same thing.
std::map<int, b2Vec2> gLastBall;

void EngineStep(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    Layout layout = MakeLayout(count);
    engine::Engine engine;
    engine::Body* last = nullptr;
    engine.RegisterScene("bench", [&](engine::SceneTree& e) {
        engine::SceneObject& ground = e.CreateObject("ground");
        ground.AddComponent<engine::BoxCollider>().SetSize({2 * layout.groundHalfWidth, 2 * kGroundHalfHeight});
        for (const b2Vec2& at : layout.balls) {
            engine::SceneObject& ball = e.CreateObject("ball");
            ball.transform().SetPosition({at.x, at.y});
            last = &ball.AddComponent<engine::Body>();
            ball.AddComponent<engine::CircleCollider>().SetRadius(kRadius);
        }
    });
    engine.LoadSceneNow("bench");
    engine.Frame(0.0);  // the scene-start step, outside the timing
    for (auto _ : state) engine.Frame(engine::Time::kFixedDelta);
    engine::Vec2 at = last->position();
    gLastBall[count] = {at.x, at.y};
}

void RawStep(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    Layout layout = MakeLayout(count);
    b2World world(b2Vec2(0.0f, -9.81f));
    // The same bodies made in the same order as the engine makes them, so both worlds hold
    // the same broad-phase tree: its spare body for joints, the balls' bodies, the ground,
    // then the balls' fixtures.
    b2BodyDef spare;
    world.CreateBody(&spare);
    std::vector<b2Body*> balls;
    for (const b2Vec2& at : layout.balls) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = at;
        balls.push_back(world.CreateBody(&def));
    }
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape box;
    box.SetAsBox(layout.groundHalfWidth, kGroundHalfHeight, b2Vec2_zero, 0.0f);
    b2FixtureDef groundFixture;
    groundFixture.shape = &box;
    groundFixture.density = 1.0f;
    ground->CreateFixture(&groundFixture);
    for (b2Body* ball : balls) {
        b2CircleShape circle;
        circle.m_radius = kRadius;
        b2FixtureDef def;
        def.shape = &circle;
        def.density = 1.0f;
        ball->CreateFixture(&def);
        SetUnitMass(*ball);
    }
    for (auto _ : state) world.Step(engine::Time::kFixedDelta, 8, 3);
    b2Vec2 at = balls.back()->GetPosition();
    if (gLastBall.count(count) && (gLastBall[count].x != at.x || gLastBall[count].y != at.y))
        state.SkipWithError("the raw world drifted from the engine's: the comparison is off");
}

}  // namespace

int main(int argc, char** argv) {
    return RunComparison(argc, argv,
                         {"physics_step", "physics step", "engine", "raw", EngineStep, RawStep, {100, 1000}, kSteps,
                          kRounds});
}
