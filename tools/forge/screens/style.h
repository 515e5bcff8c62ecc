#pragma once
// Shared drawing tools of the screens module: fonts, lettering with effects, and a lit relief
// (height field plus materials) that gives carved stone, metal and glass their depth.
#include "core/canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace forge::screens {

// The blackletter face for titles and captions, and the serif for running text.
const std::string& TitleFont();
const std::string& SerifFont();
const std::string& SerifBoldFont();

// Text as a coverage mask: white pixels whose alpha is the glyph coverage.
Canvas TextMask(const std::string& font, int size, const std::string& text);
int TextWidth(const std::string& font, int size, const std::string& text);

// Alpha-only filters for masks.
Canvas BlurAlpha(const Canvas& mask, int radius);
Canvas DilateAlpha(const Canvas& mask, int radius);
// Pads a mask by `pad` transparent pixels on every side.
Canvas PadMask(const Canvas& mask, int pad);

struct TextStyle {
    Rgba top = Rgb(255, 230, 150);   // fill at the top of the letters
    Rgba bottom = Rgb(200, 140, 50); // fill at the bottom
    Rgba outline = Transparent;      // drawn around the letters
    int outlineWidth = 0;
    Rgba glow = Transparent; // soft halo behind everything
    int glowRadius = 0;
    float glowStrength = 1;
    Rgba shadow = Rgb(10, 8, 8, 0.8f); // offset shadow
    int shadowOffset = 1;
    bool emboss = false; // light the fill from the top-left as if the letters were raised
};

// Draws `text` with its box's top-left at (x, y); returns the width of the letters.
int FancyText(Canvas& canvas, const std::string& font, int size, float x, float y,
              const std::string& text, const TextStyle& style);
// The same, centred on cx.
int FancyTextCentred(Canvas& canvas, const std::string& font, int size, float cx, float y,
                     const std::string& text, const TextStyle& style);
// Draws a prepared mask (alpha = coverage) with the style; (x, y) is the mask's top-left.
void FancyMask(Canvas& canvas, const Canvas& mask, float x, float y, const TextStyle& style);

// Plain text with a one-pixel shadow, centred on cx.
void ShadowTextCentred(Canvas& canvas, const std::string& font, int size, float cx, float y,
                       const std::string& text, Rgba colour, Rgba shadow = Rgb(12, 10, 10));

// Adds a soft glow: a blurred copy of `mask` in `colour`, composited additively.
void AddGlow(Canvas& canvas, const Canvas& mask, float x, float y, int radius, Rgba colour,
             float strength = 1);
// Adds light: brightens each pixel by colour * amount (amount 0..1, may exceed 1 in cores).
void AddLight(Canvas& canvas, int x, int y, Rgba colour, float amount);
// A radial glow of light centred on (cx, cy).
void RadialGlow(Canvas& canvas, float cx, float cy, float radius, Rgba colour, float strength);

// Makes every drawn pixel of an opaque picture at least as bright as the darkest colour that
// 5-6-5 conversion keeps distinct from the colour key.
void LiftDarks(Canvas& canvas);
// Darkens towards the edges.
void Vignette(Canvas& canvas, float strength);

// Smooth Hermite step.
float SmoothStep(float e0, float e1, float x);

// Signed distances (negative inside), in pixels.
float SdRoundBox(float x, float y, float x0, float y0, float x1, float y1, float radius);
float SdEllipse(float x, float y, float cx, float cy, float rx, float ry);
float SdPolygon(float x, float y, const std::vector<Canvas::Point>& pts);

// A surface look: its colour at a point, how shiny it is, and how bumpy.
struct Material {
    std::function<Rgba(float, float)> albedo;
    float specular = 0.1f;  // strength of the highlight
    float shininess = 16;   // its sharpness
    float bump = 0;         // height of surface noise
    float bumpScale = 0.2f; // frequency of surface noise (per pixel)
    float emissive = 0;     // 1 = not lit at all (glowing glass, light)
};

// Stock materials.
Material Stone(Rgba base, uint32_t seed, float grain = 0.12f);
Material Marble(Rgba base, Rgba vein, uint32_t seed);
Material Metal(Rgba base, uint32_t seed, float shine = 0.6f);
Material Plain(Rgba colour, float specular = 0.05f);
Material Glass(Rgba deep, Rgba shallow, uint32_t seed);
Material Glowing(std::function<Rgba(float, float)> colour);

enum class Profile {
    Chamfer, // straight slope
    Round,   // quarter-round edge
    Smooth,  // S-shaped
};

// How a shape of a Relief raises the field: inside it the height rises from h0 at the edge to
// h1 at `bevel` pixels in, along `profile`; `material` >= 0 paints it (-1 keeps the material),
// and add = true adds the profile to the height instead of replacing it.
struct Lift {
    float bevel = 0, h0 = 0, h1 = 0;
    int material = -1;
    bool add = false;
    Profile profile = Profile::Round;
};

// A height field with a material per pixel, rendered with light from the top-left. Shapes are
// given in picture pixels; the field is sampled `supersample` times finer and averaged down.
class Relief {
  public:
    Relief(int width, int height, int supersample = 2);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // A shape given by its signed distance, within the bounding box, raised as `lift` says.
    void Shape(const std::function<float(float, float)>& sdf, float bx0, float by0, float bx1,
               float by1, const Lift& lift);
    void Box(float x0, float y0, float x1, float y1, float radius, const Lift& lift);
    void Ellipse(float cx, float cy, float rx, float ry, const Lift& lift);
    void Polygon(const std::vector<Canvas::Point>& pts, const Lift& lift);
    // Raises (depth > 0) or engraves (depth < 0) a coverage mask placed at (x, y) in picture
    // pixels; `material` >= 0 paints where the mask is over half covered.
    void Mask(const Canvas& mask, float x, float y, float depth, int material = -1);
    // Paints the material without changing the height, where `inside` is true.
    void Paint(const std::function<bool(float, float)>& inside, float bx0, float by0, float bx1,
               float by1, int material);

    // Lights the field. Pixels whose material is -1 stay transparent.
    Canvas Render(const std::vector<Material>& materials, float lightStrength = 1) const;

  private:
    int width_, height_, ss_, w_, h_;
    std::vector<float> height_field_;
    std::vector<int> material_;
};

// A picture of coloured light or glass: fills a canvas pixel by pixel at full coverage.
void ShadeAll(Canvas& canvas, const std::function<Rgba(float, float)>& fn);

} // namespace forge::screens

namespace forge::screens {
// Prepares a colour-keyed sprite for a known background: pixels of at least `threshold`
// coverage are composited over `background` and made solid, the rest become transparent.
void Matte(Canvas& canvas, Rgba background, float threshold);
} // namespace forge::screens
