#pragma once
#include <algorithm>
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
        runsIndexed_ = false;
    }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }
    // Any access that may write the pixels drops the index of opaque runs.
    uint16_t* Row(int y) {
        runsIndexed_ = false;
        return pixels_.data() + static_cast<size_t>(y) * width_;
    }
    const uint16_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    uint16_t& At(int x, int y) { return Row(y)[x]; }
    uint16_t At(int x, int y) const { return Row(y)[x]; }
    uint16_t* Data() {
        runsIndexed_ = false;
        return pixels_.data();
    }
    const uint16_t* Data() const { return pixels_.data(); }

    uint16_t ColourKey = 0;

    // Indexes the runs of pixels other than the colour key in every row, so that keyed
    // drawing can pass over the transparent parts without reading them. Pictures that are
    // drawn keyed many times a frame are indexed once when they load. The index and a packed
    // copy of the runs' pixels are kept band by band and row by row, so that drawing a frame
    // reads one stretch of memory: a band is a frame of a strip frameWidth wide (the runs are
    // cut at the frames' edges), or the whole width.
    void IndexOpaqueRuns(int frameWidth = 0) {
        bandWidth_ = frameWidth > 0 && frameWidth < width_ ? frameWidth : std::max(width_, 1);
        const int bands = (width_ + bandWidth_ - 1) / bandWidth_;
        bandRows_.assign(1, 0);
        runs_.clear();
        runPixels_.clear();
        for (int band = 0; band < bands; ++band) {
            const int bandLeft = band * bandWidth_;
            const int bandRight = std::min(width_, bandLeft + bandWidth_);
            for (int y = 0; y < height_; ++y) {
                const uint16_t* row = pixels_.data() + static_cast<size_t>(y) * width_;
                for (int x = bandLeft; x < bandRight;) {
                    if (row[x] == ColourKey) {
                        ++x;
                        continue;
                    }
                    const int begin = x;
                    while (x < bandRight && row[x] != ColourKey)
                        ++x;
                    runs_.push_back({begin, x, static_cast<uint32_t>(runPixels_.size())});
                    runPixels_.insert(runPixels_.end(), row + begin, row + x);
                }
                bandRows_.push_back(static_cast<uint32_t>(runs_.size()));
            }
        }
        // A picture of one band without the colour key is its own packed copy.
        if (bands == 1 && runPixels_.size() == pixels_.size())
            std::vector<uint16_t>().swap(runPixels_);
        runsKey_ = ColourKey;
        runsIndexed_ = true;
    }
    // A run of pixels other than the colour key: columns begin to end, end exclusive, and
    // where its pixels start in the packed copy.
    struct Run {
        int Begin, End;
        uint32_t Packed;
    };
    // Whether the index matches the pixels and the colour key as they are now.
    bool HasOpaqueRuns() const { return runsIndexed_ && runsKey_ == ColourKey; }
    // The width of the index's bands; only while HasOpaqueRuns().
    int BandWidth() const { return bandWidth_; }
    // The runs of row y in band `band` (columns band x BandWidth() on), left to right, and
    // their end; only while HasOpaqueRuns().
    const Run* BandRuns(int y, int band) const {
        return runs_.data() + bandRows_[static_cast<size_t>(band) * height_ + y];
    }
    const Run* BandRunsEnd(int y, int band) const {
        return runs_.data() + bandRows_[static_cast<size_t>(band) * height_ + y + 1];
    }
    // The packed copy of the runs' pixels: a run's, from its first column, start at
    // PackedPixels() + run.Packed; only while HasOpaqueRuns().
    const uint16_t* PackedPixels() const {
        return runPixels_.empty() ? pixels_.data() : runPixels_.data();
    }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint16_t> pixels_;
    bool runsIndexed_ = false;
    uint16_t runsKey_ = 0;
    int bandWidth_ = 1;
    // Row y of band b has the runs runs_[bandRows_[b * height + y], bandRows_[b * height + y + 1]).
    std::vector<uint32_t> bandRows_;
    std::vector<Run> runs_;
    std::vector<uint16_t> runPixels_;
};

// A drawing colour as 24-bit RGB, red in the low byte.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) {
    return r | g << 8 | b << 16;
}
constexpr uint32_t kWhite = Rgb(255, 255, 255);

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
