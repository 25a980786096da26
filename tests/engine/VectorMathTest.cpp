#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "engine/math/Rounding.h"
#include "engine/math/Vec3.h"

using engine::RoundHalfToEven;
using engine::Vec3;

namespace {

double Dot(Vec3 a, Vec3 b) { return double{a.x} * b.x + double{a.y} * b.y + double{a.z} * b.z; }
double Length(Vec3 v) { return std::sqrt(Dot(v, v)); }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double AngleBetween(Vec3 a, Vec3 b) { return std::acos(std::clamp(Dot(a, b) / (Length(a) * Length(b)), -1.0, 1.0)); }

// The path as described: seen from the origin the direction turns from p's toward q's by the
// share t of the angle between them, within their plane, and the length goes linearly.
TEST(VectorMathTest, SlerpTurnsTheDirectionAndBlendsTheLength) {
    struct Case {
        Vec3 p, q;
        float t;
    };
    const Case cases[] = {
        {{0, 0, -10}, {3, 0, -10}, 0.5f},      // a camera leading three units sideways
        {{2, 3, -10}, {5.5f, 1.2f, -10}, 0.25f},
        {{1, 0, 0}, {0, 4, 0}, 0.5f},           // a right angle, length 1 to 4
        {{1, 2, 3}, {-3, 1, 0.5f}, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t " << c.t);
        const Vec3 r = Vec3::Slerp(c.p, c.q, c.t);
        const double angle = AngleBetween(c.p, c.q);
        EXPECT_NEAR(AngleBetween(c.p, r), c.t * angle, 1e-4);
        EXPECT_NEAR(AngleBetween(r, c.q), (1.0 - c.t) * angle, 1e-4);
        EXPECT_NEAR(Length(r), Length(c.p) + (Length(c.q) - Length(c.p)) * c.t, 1e-4);
        const Vec3 normal = Cross(c.p, c.q);
        EXPECT_NEAR(Dot(r, normal) / (Length(r) * Length(normal)), 0.0, 1e-5) << "off the plane of the turn";
    }
}

TEST(VectorMathTest, SlerpBowsAwayFromAStraightBlend) {
    // Two camera positions at the same depth: the path between them leaves that depth.
    const Vec3 half = Vec3::Slerp({0, 0, -10}, {3, 0, -10}, 0.5f);
    EXPECT_GT(half.x, 1.48f);
    EXPECT_LT(half.x, 1.49f);
    EXPECT_LT(half.z, -10.1f);
    EXPECT_NE(half, Vec3::Lerp({0, 0, -10}, {3, 0, -10}, 0.5f));
}

TEST(VectorMathTest, RepeatedSlerpsCloseInToWithinAFloatsReach) {
    // A camera far along the level, a pixel or two from where it is going: it arrives to within
    // a hundredth of a pixel (the arc cosine of a float would leave it a pixel short).
    Vec3 at{60.0f, 3.0f, -10.0f};
    const Vec3 target{60.02f, 3.01f, -10.0f};
    for (int frame = 0; frame < 600; ++frame) at = Vec3::Slerp(at, target, 0.06f);
    EXPECT_NEAR(at.x, target.x, 1e-4f);
    EXPECT_NEAR(at.y, target.y, 1e-4f);
}

TEST(VectorMathTest, SlerpClampsTAndHandlesDegenerateEnds) {
    const Vec3 p{1, 2, -10};
    const Vec3 q{4, -1, -10};
    EXPECT_EQ(Vec3::Slerp(p, q, -1.0f), Vec3::Slerp(p, q, 0.0f));
    EXPECT_EQ(Vec3::Slerp(p, q, 7.0f), Vec3::Slerp(p, q, 1.0f));
    for (float t : {0.0f, 1.0f}) {
        const Vec3 end = Vec3::Slerp(p, q, t);
        const Vec3 expected = t == 0.0f ? p : q;
        EXPECT_NEAR(end.x, expected.x, 1e-5f);
        EXPECT_NEAR(end.y, expected.y, 1e-5f);
        EXPECT_NEAR(end.z, expected.z, 1e-5f);
    }
    // The same direction: only the length changes.
    EXPECT_EQ(Vec3::Slerp({0, 0, -2}, {0, 0, -6}, 0.5f), (Vec3{0, 0, -4}));
    // From the origin there is no direction to turn: a straight blend.
    EXPECT_EQ(Vec3::Slerp({0, 0, 0}, {2, 4, 6}, 0.5f), (Vec3{1, 2, 3}));
    // Opposite directions span no plane; halfway the direction still stands at right angles.
    const Vec3 across = Vec3::Slerp({1, 0, 0}, {-2, 0, 0}, 0.5f);
    EXPECT_NEAR(Length(across), 1.5, 1e-5);
    EXPECT_NEAR(across.x, 0.0f, 1e-5f);
}

TEST(VectorMathTest, RoundsHalvesToTheEvenNeighbourInAnyRoundingMode) {
    struct Case {
        float value, rounded;
    };
    const Case cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0}, {1.5f, 2},
                          {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}, {7.0f, 7}, {8388609.0f, 8388609.0f}};
    const int mode = std::fegetround();
    for (int rounding : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(rounding);
        for (const Case& c : cases)
            EXPECT_EQ(RoundHalfToEven(c.value), c.rounded) << c.value << " in mode " << rounding;
    }
    std::fesetround(mode);
}

}  // namespace
