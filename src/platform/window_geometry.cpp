/*
 * Pure arithmetic that places the 800 x 600 picture in a window and maps rows and pointer
 * positions between the two. FitPicture alone decides the picture's rectangle, and
 * WindowPointToGame inverts it, so it needs the same fit and output size the picture was drawn
 * with, or clicks land beside what is shown. Nothing here keeps state between calls.
 */
#include "platform/window_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zelk {

namespace {
constexpr int kWidth = kPictureWidth, kHeight = kPictureHeight;
}

bool PictureArea::WholeMultiple() const {
    return Width % kWidth == 0 && Height % kHeight == 0 && Width / kWidth == Height / kHeight;
}

PictureArea FitPicture(int outW, int outH, PictureFit fit) {
    // The tighter axis decides: 1920 x 1080 gives min(2.4, 1.8) = 1.8, so 1440 x 1080 at X 240.
    double scale =
        std::min(static_cast<double>(outW) / kWidth, static_cast<double>(outH) / kHeight);
    // A scale within a hair of a whole number is taken as that number.
    if (std::abs(scale - std::round(scale)) < 1e-9) scale = std::round(scale);
    // A scale below 1 stays as it is, since floor would make it 0 and the picture empty.
    if (fit == PictureFit::WholeMultiples && scale >= 1) scale = std::floor(scale);
    int w = static_cast<int>(kWidth * scale), h = static_cast<int>(kHeight * scale);
    return {(outW - w) / 2, (outH - h) / 2, w, h};
}

int FittingScale(int asked, int usableWidth, int usableHeight) {
    int fits = std::min(usableWidth / kWidth, usableHeight / kHeight);
    return std::max(1, std::min(asked, fits));
}

WindowPosition CentredPosition(int width, int height, int usableX, int usableY, int usableWidth,
                               int usableHeight) {
    return {usableX + std::max(0, (usableWidth - width) / 2),
            usableY + std::max(0, (usableHeight - height) / 2)};
}

// Computes (i + 0.5) * pictureSize / areaSize in whole numbers, 64 bits wide against overflow: 4
// pixels over 2 give 0, 0, 1, 1.
std::vector<int> NearestSourceIndices(int areaSize, int pictureSize) {
    std::vector<int> source(static_cast<size_t>(std::max(areaSize, 0)));
    // The centre of each area pixel, mapped back onto the picture.
    for (int i = 0; i < areaSize; ++i)
        source[i] = std::min(pictureSize - 1,
                             static_cast<int>((2 * static_cast<int64_t>(i) + 1) * pictureSize /
                                              (2 * static_cast<int64_t>(areaSize))));
    return source;
}

RowRange ChangedRows(const uint16_t* previous, const uint16_t* next, int width, int height) {
    const size_t rowBytes = static_cast<size_t>(width) * sizeof(uint16_t);
    auto same = [&](int y) {
        size_t at = static_cast<size_t>(y) * width;
        return std::memcmp(previous + at, next + at, rowBytes) == 0;
    };
    // Equal rows between two changed ones stay in the range; only the ends are trimmed.
    RowRange r{0, height};
    while (r.First < r.Last && same(r.First))
        ++r.First;
    while (r.Last > r.First && same(r.Last - 1))
        --r.Last;
    return r;
}

void WindowPointToGame(int wx, int wy, const WindowSizes& sizes, int32_t& gx, int32_t& gy,
                       PictureFit fit) {
    const int winW = sizes.WindowWidth, winH = sizes.WindowHeight;
    const int outW = sizes.OutputWidth, outH = sizes.OutputHeight;
    // Goes to drawable pixels first, because the picture's rectangle is in them.
    double px = static_cast<double>(wx) * outW / std::max(winW, 1);
    double py = static_cast<double>(wy) * outH / std::max(winH, 1);
    PictureArea a = FitPicture(outW, outH, fit);
    double x = (px - a.X) * kWidth / std::max(a.Width, 1);
    double y = (py - a.Y) * kHeight / std::max(a.Height, 1);
    gx = std::clamp(static_cast<int32_t>(std::floor(x)), 0, kWidth - 1);
    gy = std::clamp(static_cast<int32_t>(std::floor(y)), 0, kHeight - 1);
}

} // namespace zelk
