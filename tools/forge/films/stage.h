#pragma once
// The film stage: the forge's finished pictures as actors, and the few fast operations a frame
// is composed of (views of a large picture, scaled sprites, light, fades).
#include "core/canvas.h"

#include <filesystem>
#include <string>
#include <vector>

namespace forge::films {

// The size and rate of every film.
inline constexpr int kWidth = 640;
inline constexpr int kHeight = 480;
inline constexpr int kFramesPerSecond = 15;

// Reads a picture the forge wrote (BMP or JPEG). Colour-keyed ones get black as transparent.
// An unreadable picture is fatal to the build: the message names it.
Canvas LoadPicture(const std::filesystem::path& file, bool colourKeyed);
// Frame n (0-based) of a strip of frames `frameWidth` wide.
Canvas StripFrame(const Canvas& strip, int frameWidth, int n);

// A large opaque picture to look at through the camera, kept as 8-bit colours so that views
// of it stay quick.
class Backdrop {
  public:
    Backdrop() = default;
    explicit Backdrop(const Canvas& picture);
    int Width() const { return width_; }
    int Height() const { return height_; }
    const uint8_t* At(int x, int y) const {
        return &rgb_[(static_cast<size_t>(y) * width_ + x) * 3];
    }

  private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> rgb_;
};

// The frame's 8-bit RGB bytes, rows top to bottom.
void FrameBytes(const Canvas& frame, std::vector<uint8_t>& rgb);

// Fills the frame with a view of `picture`: its point (cx, cy) at the frame's centre, `zoom`
// frame pixels per picture pixel, turned by `angle` radians. Outside the picture is black.
void View(Canvas& frame, const Backdrop& picture, float cx, float cy, float zoom, float angle = 0);
// Draws `sprite` scaled by `scale` with its centre at (cx, cy), its alpha times `opacity`.
void DrawSprite(Canvas& frame, const Canvas& sprite, float cx, float cy, float scale,
                float opacity = 1);
// The same, filling every drawn pixel with `colour` (a silhouette, for glows and shadows).
void DrawSilhouette(Canvas& frame, const Canvas& sprite, float cx, float cy, float scale,
                    Rgba colour, float opacity);
// Adds light in a soft disc: full at the centre, nothing at `radius`.
void Glow(Canvas& frame, float cx, float cy, float radius, Rgba colour, float strength);
// Multiplies the colours by k (0 black .. 1 unchanged).
void Darken(Canvas& frame, float k);
// Mixes every pixel towards `colour` by `amount`.
void Wash(Canvas& frame, Rgba colour, float amount);
// Mixes towards grey by `amount` (0 keeps the colours).
void Desaturate(Canvas& frame, float amount);
// Darkens the corners.
void Vignette(Canvas& frame, float strength);
// Sparks or embers: `count` points rising (speed > 0) or falling through the frame between x0
// and x1, drifting; their glow's size and colour, and the seed of their paths.
struct MoteDrift {
    int count = 0;
    float speed = 0;
    Rgba colour;
    float size = 0;
    uint32_t seed = 0;
    float x0 = 0, x1 = kWidth;
};
void Motes(Canvas& frame, float t, const MoteDrift& motes);
// Stars in the sky, twinkling.
void Stars(Canvas& frame, float t, float brightness, uint32_t seed);

// A caption: centred serif text with a soft dark band behind it.
Canvas CaptionPicture(const std::string& text, int size, Rgba colour);
// A title with its glow, in the blackletter face or, for words whose capitals it would make
// hard to read, in bold serif capitals.
enum class TitleFace { Blackletter, Serif };
Canvas TitlePicture(const std::string& text, int size, Rgba top, Rgba bottom, Rgba glow,
                    TitleFace face = TitleFace::Blackletter);

// 0 before a, 1 after b, smooth between.
float Ramp(float t, float a, float b);
// Up from a to b, held, and down from c to d.
float Envelope(float t, float a, float b, float c, float d);

} // namespace forge::films
