#include "platform/window_geometry.h"

#include <algorithm>
#include <cmath>

namespace zelk {

namespace {
constexpr int kWidth = 800, kHeight = 600;
}

bool PictureArea::WholeMultiple() const {
    return Width % kWidth == 0 && Height % kHeight == 0 && Width / kWidth == Height / kHeight;
}

PictureArea FitPicture(int outW, int outH) {
    double scale =
        std::min(static_cast<double>(outW) / kWidth, static_cast<double>(outH) / kHeight);
    // A scale within a hair of a whole number is taken as that number.
    if (std::abs(scale - std::round(scale)) < 1e-9) scale = std::round(scale);
    int w = static_cast<int>(kWidth * scale), h = static_cast<int>(kHeight * scale);
    return {(outW - w) / 2, (outH - h) / 2, w, h};
}

void WindowPointToGame(int wx, int wy, int winW, int winH, int outW, int outH, int32_t& gx,
                       int32_t& gy) {
    double px = static_cast<double>(wx) * outW / std::max(winW, 1);
    double py = static_cast<double>(wy) * outH / std::max(winH, 1);
    PictureArea a = FitPicture(outW, outH);
    double x = (px - a.X) * kWidth / std::max(a.Width, 1);
    double y = (py - a.Y) * kHeight / std::max(a.Height, 1);
    gx = std::clamp(static_cast<int32_t>(std::floor(x)), 0, kWidth - 1);
    gy = std::clamp(static_cast<int32_t>(std::floor(y)), 0, kHeight - 1);
}

} // namespace zelk
