#pragma once
// Drawing helpers shared by the sprite pictures: lit shapes, outlines, side marks.
#include "canvas.h"

#include <functional>
#include <vector>

namespace forge::sprites {

using Point = Canvas::Point;

constexpr float kPi = 3.14159265f;

// Which god a sprite belongs to: the player's or the computer's.
enum class Side { Player, Computer };

// A surface's look: a three-step colour ramp lit from the top-left, with painted noise.
struct Material {
    Rgba dark, mid, light;
    float spec = 0.2f;       // strength of the highlight
    float shininess = 12;    // tightness of the highlight
    float noiseScale = 0.1f; // noise frequency in 1/pixels
    float noiseAmp = 0.15f;  // brightness variation
    uint32_t seed = 1;
    float ambient = 0.22f;
};

// Colour of a surface point with the 3D normal (nx, ny, nz) (z towards the viewer); (u, v)
// picks the noise, in the part's own coordinates so the texture moves with the part.
Rgba LitColour(const Material& m, float nx, float ny, float nz, float u, float v);
// The colour ramp alone at brightness t in 0..1.
Rgba Ramp(const Material& m, float t);

// An ellipse shaded as a dome, optionally rotated by `angle` radians.
void PaintEllipse(Canvas& c, float cx, float cy, float rx, float ry, const Material& m,
                  float angle = 0);
// A tapered capsule from (x0, y0) radius r0 to (x1, y1) radius r1, shaded as a cylinder.
void PaintCapsule(Canvas& c, float x0, float y0, float x1, float y1, float r0, float r1,
                  const Material& m);
// An antialiased polygon whose pixels are coloured by `shade(x, y)`.
void PaintPolygon(Canvas& c, const std::vector<Point>& pts,
                  const std::function<Rgba(float, float)>& shade);
// A polygon lit as one flat facet with the given normal, plus noise.
void PaintFacet(Canvas& c, const std::vector<Point>& pts, const Material& m, float nx, float ny,
                float nz);

// A body of revolution seen from the side: rows from `top` to `bottom`, each as wide as
// 2 * halfWidth(s) around centre(s), s = 0 at the top and 1 at the bottom. `shade` gets the
// pixel, the cylinder normal (nx, nz) across the row and s.
void PaintLathe(Canvas& c, float top, float bottom, const std::function<float(float)>& halfWidth,
                const std::function<float(float)>& centre,
                const std::function<Rgba(float x, float y, float nx, float nz, float s)>& shade);

// Makes every pixel fully drawn or fully clear (as the colour key will) and adds a 1-pixel
// outline of `colour` around the drawn shape.
void Outline(Canvas& c, Rgba colour);

// Tints the drawn pixels along the shape's lower-right edge (the shaded side) towards `colour`.
void RimLight(Canvas& c, Rgba colour, float strength);

// Colours of the two sides.
struct SideColours {
    Rgba main, trim, dark, eye, eyeCore;
};
SideColours ColoursOf(Side side);

// A shadow on the ground as an ordered dither of dark pixels: every other pixel at most, so
// the ground shows through and it reads as a soft translucent shade at game scale.
void DitherShadow(Canvas& c, float cx, float cy, float rx, float ry, float density);

// The flat ring at an element's feet in its side's colours.
void GroundRing(Canvas& c, float cx, float cy, float rx, float ry, Side side);
// A small faceted gem in the side's colours.
void Gem(Canvas& c, float cx, float cy, float r, Side side);
// A glowing eye.
void Eye(Canvas& c, float cx, float cy, float r, Side side);

// The flecks of Sparks: how many, their size, the colours of their core and rim, the seed of
// their places, and how far in from the band's edge they spread (1: to the centre).
struct Flecks {
    int count = 0;
    float size = 0;
    Rgba inner, outer;
    uint32_t seed = 0;
    float spread = 1;
};
// Scattered particles: the flecks in an elliptical band about (cx, cy), seeded.
void Sparks(Canvas& c, float cx, float cy, float rx, float ry, const Flecks& flecks);

float Smooth(float t); // smoothstep on 0..1, clamped
float Clamp01(float t);
Point Rotate(Point p, Point centre, float angle);

} // namespace forge::sprites
