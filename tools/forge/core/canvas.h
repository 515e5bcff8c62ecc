#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace forge {

// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

constexpr Rgba Transparent{0, 0, 0, 0};

// An RGB colour from 0..255 channels.
constexpr Rgba Rgb(int r, int g, int b, float a = 1) {
    return Rgba{r / 255.0f, g / 255.0f, b / 255.0f, a};
}
Rgba Mix(Rgba a, Rgba b, float t); // linear mix, t = 0 gives a
Rgba Scale(Rgba c, float k);       // multiplies the colour channels (not alpha)
Rgba WithAlpha(Rgba c, float a);

// A picture being drawn: floating-point RGBA pixels, composited with "source over".
class Canvas {
  public:
    Canvas() = default;
    Canvas(int width, int height, Rgba fill = Transparent);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgba& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Rgba& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Composites `c` over the pixel, its alpha scaled by `coverage` (0..1).
    void Blend(int x, int y, Rgba c, float coverage = 1);
    void Fill(Rgba c);
    // Calls `shade(x, y)` for every pixel centre of the rectangle and blends the result.
    void Shade(int x0, int y0, int x1, int y1, const std::function<Rgba(float, float)>& shade);

    void FillRect(float x0, float y0, float x1, float y1, Rgba c);
    // Antialiased ellipse and circle by pixel coverage.
    void FillEllipse(float cx, float cy, float rx, float ry, Rgba c);
    void FillCircle(float cx, float cy, float r, Rgba c) { FillEllipse(cx, cy, r, r, c); }
    void StrokeCircle(float cx, float cy, float r, float width, Rgba c);
    // Antialiased thick line with round ends.
    void Line(float x0, float y0, float x1, float y1, float width, Rgba c);
    // Antialiased polygon (even-odd), 4x4 samples per pixel.
    struct Point {
        float x, y;
    };
    void FillPolygon(const std::vector<Point>& points, Rgba c);

    // Draws another canvas with its top-left at (x, y), its alpha scaled by `opacity`.
    void Draw(const Canvas& src, int x, int y, float opacity = 1);
    // A copy scaled to the given size with box filtering (for minimaps and thumbnails).
    Canvas Resized(int width, int height) const;
    // The rectangle [x, x+w) x [y, y+h) as a new canvas.
    Canvas Crop(int x, int y, int w, int h) const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> pixels_;
};

// Deterministic noise: a hash of integer coordinates and a seed, and smooth value noise.
float Hash01(int x, int y, uint32_t seed);
float ValueNoise(float x, float y, uint32_t seed);
// Fractal sum of `octaves` value-noise layers, result roughly in 0..1.
float Fbm(float x, float y, uint32_t seed, int octaves = 4);

} // namespace forge
