#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/render/PixelSnap.h"

// The snap must agree with std::round on every float, sign of zero included: the picture
// depends on the very pixel edges it picks.
TEST(PixelSnap, MatchesStdRoundToTheBit) {
    const float cases[] = {0.0f, -0.0f, 0.3f, -0.3f, 0.5f, -0.5f, 1.5f, -1.5f, 2.5f, -2.5f,
                           std::nextafter(0.5f, 0.0f), -std::nextafter(0.5f, 0.0f), 0.49999997f, 7.499999f,
                           4194303.5f, -4194303.5f, 8388607.5f, 8388608.0f, -8388609.0f, 3e9f, -3e9f,
                           std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (float value : cases)
        EXPECT_EQ(std::bit_cast<uint32_t>(std::round(value)), std::bit_cast<uint32_t>(engine::SnapToPixel(value)))
            << value;
    EXPECT_TRUE(std::isnan(engine::SnapToPixel(std::numeric_limits<float>::quiet_NaN())));
}
