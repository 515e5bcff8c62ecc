#pragma once
#include <cstdint>

namespace zelk {

// Where the 800 x 600 picture lies in a window's drawable area: as large as fits with the
// aspect kept, centred between black borders.
struct PictureArea {
    int X = 0, Y = 0, Width = 0, Height = 0;
    // True when the picture is a whole multiple of 800 x 600 (shown with nearest pixels).
    bool WholeMultiple() const;
};
PictureArea FitPicture(int outputWidth, int outputHeight);

// A pointer position in window coordinates as game pixels. Window coordinates and drawable
// pixels differ on high-density displays; points in the borders are clamped onto the picture.
void WindowPointToGame(int wx, int wy, int windowWidth, int windowHeight, int outputWidth,
                       int outputHeight, int32_t& gx, int32_t& gy);

} // namespace zelk
