#pragma once
#include "world/types.h"

#include <cmath>

namespace zelk {

// Plane geometry in map pixels. Headings are degrees clockwise from straight up on the
// screen (y grows downwards): 0 up, 90 right, 180 down, 270 left.
inline const double kPi = 4 * std::atan(1.0);
inline const double kDegToRad = kPi * 2 / 360;
inline const double kRadToDeg = 180 / kPi;

// Euclidean distance; the differences are formed in 32 bits, so no pair of 16-bit points
// overflows.
double Distance(Long x1, Long y1, Long x2, Long y2);
// Heading of point 2 seen from point 1, 0..360; straight above or the same point gives 0.
double AngleTo(double x1, double y1, double x2, double y2);
// One step of length r along a heading from c: c + r sin(angle) for x, c - r cos(angle) for y.
double ArcX(double angle, double r, double c);
double ArcY(double angle, double r, double c);

// nearest(v) as a 16-bit Integer: halves to even, and values beyond the type's range held at
// its ends instead of wrapping.
Integer NearestInteger(double value);
// A 32-bit value held within the 16-bit range.
Integer ClampInteger(Long value);

} // namespace zelk
