/*
 * Fixes the numeric conventions that movement and projectiles depend on: headings in degrees,
 * clockwise from straight up, on a map whose y grows downwards, and results brought into the
 * 16-bit coordinate range. AngleTo and the ArcX and ArcY pair share the heading convention, so a
 * heading from one can be fed to the others.
 */
#include "battle/geometry.h"

#include <gtest/gtest.h>

using namespace zelk;

namespace {

TEST(Distance, IsEuclideanAndFormsDifferencesWithoutOverflow) {
    EXPECT_DOUBLE_EQ(Distance(0, 0, 3, 4), 5);
    EXPECT_DOUBLE_EQ(Distance(3, 4, 0, 0), 5);
    // 16-bit differences would overflow here (and give 0 or a small value).
    EXPECT_DOUBLE_EQ(Distance(-32768, 0, 32767, 0), 65535);
    EXPECT_DOUBLE_EQ(Distance(-5000, -5000, 30000, -5000), 35000);
}

struct HeadingCase {
    double x2, y2, degrees;
};

TEST(AngleTo, GivesClockwiseHeadingsFromStraightUp) {
    // All headings start at (100, 100), so (100, 0) is straight up. The point itself has no
    // direction and must give 0.
    const HeadingCase cases[] = {
        {200, 100, 90},  {0, 100, 270}, {100, 200, 180}, {100, 0, 0},   {100, 100, 0},
        {200, 200, 135}, {200, 0, 45},  {0, 0, 315},     {0, 200, 225},
    };
    for (const HeadingCase& c : cases)
        EXPECT_NEAR(AngleTo(100, 100, c.x2, c.y2), c.degrees, 1e-9) << c.x2 << "," << c.y2;
}

TEST(Arc, StepsAlongAHeading) {
    // A step of 10 along each heading from (100, 100).
    EXPECT_NEAR(ArcX(0, 10, 100), 100, 1e-9);
    EXPECT_NEAR(ArcY(0, 10, 100), 90, 1e-9);
    EXPECT_NEAR(ArcX(90, 10, 100), 110, 1e-9);
    EXPECT_NEAR(ArcY(90, 10, 100), 100, 1e-9);
    EXPECT_NEAR(ArcX(180, 10, 100), 100, 1e-9);
    EXPECT_NEAR(ArcY(180, 10, 100), 110, 1e-9);
    EXPECT_NEAR(ArcX(270, 10, 100), 90, 1e-9);
    // A step along the heading towards a point gets closer by the step.
    const double a = AngleTo(0, 0, 30, 40);
    // The point (30, 40) is 50 away, so a step of 10 covers a fifth of each difference: 6 and 8.
    EXPECT_NEAR(ArcX(a, 10, 0), 6, 1e-9);
    EXPECT_NEAR(ArcY(a, 10, 0), 8, 1e-9);
}

TEST(NearestInteger, RoundsHalvesToEvenAndHoldsTheRange) {
    EXPECT_EQ(NearestInteger(55.5), 56);
    EXPECT_EQ(NearestInteger(56.5), 56);
    EXPECT_EQ(NearestInteger(-2.5), -2);
    // Values outside the range stop at its nearer end. Wrapped to 16 bits, 40000 would turn into
    // -25536.
    EXPECT_EQ(NearestInteger(40000), 32767);
    EXPECT_EQ(NearestInteger(-40000), -32768);
    EXPECT_EQ(ClampInteger(70000), 32767);
    EXPECT_EQ(ClampInteger(-70000), -32768);
    EXPECT_EQ(ClampInteger(-1234), -1234);
}

} // namespace
