/*
 * Supplies the distance, heading and rounding arithmetic for movement and combat. Values bound for
 * 16-bit record fields pass through NearestInteger or ClampInteger.
 */
#include "battle/geometry.h"

#include <algorithm>
#include <limits>

namespace zelk {

double Distance(Long x1, Long y1, Long x2, Long y2) {
    const double dx = static_cast<double>(x1) - x2;
    const double dy = static_cast<double>(y1) - y2;
    return std::sqrt(dx * dx + dy * dy);
}

double AngleTo(double x1, double y1, double x2, double y2) {
    // A vertical line has no slope; the division below would be by zero.
    if (x2 == x1) return y2 > y1 ? 180 : 0;
    const double s = (y2 - y1) / (x2 - x1);
    // From (0, 0) to (-10, 10) the slope is -1: -45 - 90 = -135, which becomes 225, down and left.
    double a = std::atan(s) * kRadToDeg + (x2 > x1 ? 90 : -90);
    if (a < 0) a += 360;
    if (a > 360) a -= 360;
    return a;
}

double ArcX(double angle, double r, double c) {
    return c + r * std::sin(angle * kDegToRad);
}

double ArcY(double angle, double r, double c) {
    return c - r * std::cos(angle * kDegToRad);
}

Integer NearestInteger(double value) {
    constexpr double lo = std::numeric_limits<Integer>::min();
    constexpr double hi = std::numeric_limits<Integer>::max();
    // The clamp would let a NaN through to the cast.
    if (std::isnan(value)) return 0;
    return static_cast<Integer>(std::clamp(std::nearbyint(value), lo, hi));
}

Integer ClampInteger(Long value) {
    return static_cast<Integer>(std::clamp<Long>(value, std::numeric_limits<Integer>::min(),
                                                 std::numeric_limits<Integer>::max()));
}

} // namespace zelk
