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
    // drawn keyed many times a frame are indexed once when they load. A strip of frames
    // frameWidth wide has its runs cut at the frames' edges and packed frame by frame, so that
    // the pixels of one frame lie together.
    void IndexOpaqueRuns(int frameWidth = 0) {
        const int frame = frameWidth > 0 && frameWidth < width_ ? frameWidth : width_;
        runStarts_.assign(1, 0);
        runs_.clear();
        blocks_ = (width_ + kBlock - 1) / kBlock;
        blockRuns_.clear();
        for (int y = 0; y < height_; ++y) {
            const uint16_t* row = pixels_.data() + static_cast<size_t>(y) * width_;
            for (int x = 0; x < width_;) {
                if (row[x] == ColourKey) {
                    ++x;
                    continue;
                }
                const int begin = x, frameEnd = std::min(width_, (x / frame + 1) * frame);
                while (x < frameEnd && row[x] != ColourKey)
                    ++x;
                runs_.push_back({begin, x, 0});
            }
            uint32_t run = runStarts_.back();
            for (int block = 0; block < blocks_; ++block) {
                while (run < runs_.size() && runs_[run].End <= block * kBlock)
                    ++run;
                blockRuns_.push_back(run);
            }
            runStarts_.push_back(static_cast<uint32_t>(runs_.size()));
        }
        // The packed copy: frame by frame, row by row, each row's runs in that frame.
        runPixels_.clear();
        std::vector<uint32_t> next(runStarts_.begin(), runStarts_.end() - 1);
        for (int left = 0; left < width_; left += frame)
            for (int y = 0; y < height_; ++y) {
                const uint16_t* row = pixels_.data() + static_cast<size_t>(y) * width_;
                uint32_t& r = next[static_cast<size_t>(y)];
                for (; r < runStarts_[static_cast<size_t>(y) + 1] && runs_[r].Begin < left + frame;
                     ++r) {
                    runs_[r].Packed = static_cast<uint32_t>(runPixels_.size());
                    runPixels_.insert(runPixels_.end(), row + runs_[r].Begin, row + runs_[r].End);
                }
            }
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
    // The runs of row y from the first that ends after column x (0 <= x < Width()), and the
    // end of the row's runs; only while HasOpaqueRuns().
    const Run* RunsFrom(int y, int x) const {
        const Run* run = runs_.data() + blockRuns_[static_cast<size_t>(y) * blocks_ + x / kBlock];
        for (const Run* end = RunsEnd(y); run != end && run->End <= x;)
            ++run;
        return run;
    }
    const Run* RunsEnd(int y) const {
        return runs_.data() + runStarts_[static_cast<size_t>(y) + 1];
    }
    // The pixels of a run from its first column, as a packed copy that holds the runs of all
    // rows one after the other: drawing a sprite reads no memory for its transparent parts.
    const uint16_t* RunPixels(const Run& run) const { return runPixels_.data() + run.Packed; }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint16_t> pixels_;
    bool runsIndexed_ = false;
    uint16_t runsKey_ = 0;
    std::vector<uint32_t> runStarts_; // row y's runs are runs_[runStarts_[y], runStarts_[y + 1])
    std::vector<Run> runs_;
    std::vector<uint16_t> runPixels_;
    // Where a row's runs are looked up from: for each row and block of kBlock columns, the
    // first run that ends after the block's first column.
    static constexpr int kBlock = 64;
    int blocks_ = 0;
    std::vector<uint32_t> blockRuns_;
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
