#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zelk {

// An off-screen picture or the back buffer: 16-bit 5-6-5 pixels, rows stored one after the
// other (the pitch is the width). Pixels equal to the colour key are transparent in
// colour-keyed blits; every picture the game loads has colour key 0 (black).
class Surface {
  public:
    Surface() = default;
    Surface(int width, int height) { Resize(width, height); }

    void Resize(int width, int height) {
        width_ = width > 0 ? width : 0;
        height_ = height > 0 ? height : 0;
        pixels_.assign(static_cast<size_t>(width_) * height_, 0);
    }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }
    uint16_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const uint16_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    uint16_t& At(int x, int y) { return Row(y)[x]; }
    uint16_t At(int x, int y) const { return Row(y)[x]; }
    uint16_t* Data() { return pixels_.data(); }
    const uint16_t* Data() const { return pixels_.data(); }

    uint16_t ColourKey = 0;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint16_t> pixels_;
};

// A drawing colour as 24-bit RGB, red in the low byte.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) {
    return r | g << 8 | b << 16;
}

// The nearest 5-6-5 pixel value of a 24-bit RGB colour (red in the low byte).
constexpr uint16_t NearestPixel(uint32_t rgb) {
    uint32_t r = rgb & 0xFF, g = rgb >> 8 & 0xFF, b = rgb >> 16 & 0xFF;
    return static_cast<uint16_t>((r * 31 + 127) / 255 << 11 | (g * 63 + 127) / 255 << 5 |
                                 (b * 31 + 127) / 255);
}

// The 8-bit channels of a 5-6-5 pixel, expanded to the full range.
constexpr uint8_t PixelRed(uint16_t p) {
    return static_cast<uint8_t>((p >> 11) * 255 / 31);
}
constexpr uint8_t PixelGreen(uint16_t p) {
    return static_cast<uint8_t>((p >> 5 & 63) * 255 / 63);
}
constexpr uint8_t PixelBlue(uint16_t p) {
    return static_cast<uint8_t>((p & 31) * 255 / 31);
}

} // namespace zelk
