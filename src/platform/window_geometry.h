#pragma once
#include <cstdint>
#include <vector>

namespace zelk {

// The size of the game's picture.
inline constexpr int kPictureWidth = 800, kPictureHeight = 600;

// How the picture fills an area larger than itself: Smooth, as large as fits at any scale
// (smoothed where the scale is not whole); WholeMultiples, the largest whole multiple that fits,
// with sharp pixels and wider borders. An area smaller than 800 x 600 gets the scale that fits
// either way.
enum class PictureFit { Smooth, WholeMultiples };

// Where the 800 x 600 picture lies in a window's drawable area: fitted with the aspect kept,
// centred between black borders.
struct PictureArea {
    int X = 0, Y = 0, Width = 0, Height = 0;
    // True when the picture is a whole multiple of 800 x 600 (shown with nearest pixels).
    bool WholeMultiple() const;
    // The picture's scale: its width over 800.
    double Scale() const { return Width / static_cast<double>(kPictureWidth); }
};
PictureArea FitPicture(int outputWidth, int outputHeight, PictureFit fit = PictureFit::Smooth);

// The window scale that --scale asks for, reduced to the largest whole multiple of 800 x 600
// that fits in a usable desktop area (the screen less panels and docks); at least 1.
int FittingScale(int asked, int usableWidth, int usableHeight);

// The top-left corner that centres a window of the given size in a usable desktop area. A
// window larger than the area starts at the area's corner, so its title bar stays on screen.
struct WindowPosition {
    int X = 0, Y = 0;
};
WindowPosition CentredPosition(int width, int height, int usableX, int usableY, int usableWidth,
                               int usableHeight);

// For nearest-pixel scaling of the picture onto `area`: the picture column shown in each
// column of the area, or the picture row in each row (pass the picture's height).
std::vector<int> NearestSourceIndices(int areaSize, int pictureSize);

// The rows in which two frames of equal size differ: [First, Last), empty when they are equal.
struct RowRange {
    int First = 0, Last = 0;
    bool Empty() const { return First >= Last; }
};
RowRange ChangedRows(const uint16_t* previous, const uint16_t* next, int width, int height);

// A window's size in window coordinates and the size of its drawable area in pixels; the two
// differ on high-density displays.
struct WindowSizes {
    int WindowWidth = 1, WindowHeight = 1;
    int OutputWidth = 1, OutputHeight = 1;
};

// A pointer position in window coordinates as game pixels; points in the borders are clamped
// onto the picture.
void WindowPointToGame(int wx, int wy, const WindowSizes& sizes, int32_t& gx, int32_t& gy,
                       PictureFit fit = PictureFit::Smooth);

} // namespace zelk
