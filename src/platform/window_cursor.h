#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zelk {

// One of the game's cursor pictures, for the desktop to show as the window's pointer: 5-6-5
// pixels (the colour key transparent) and the hot spot, the picture pixel that lies on the
// pointer. `Key` names the picture (and its frame and hot spot): the window keeps each
// cursor it made under its key, so that a picture is converted once.
struct CursorPicture {
    std::string Key;
    int Width = 0, Height = 0;
    std::vector<uint16_t> Pixels;
    uint16_t ColourKey = 0;
    int HotX = 0, HotY = 0;

    bool operator==(const CursorPicture&) const = default;
};

// A cursor picture enlarged or reduced by `scale` (the picture's scale in the window, so that
// the pointer is as large as the game's pixels), with nearest pixels: 32-bit pixels, alpha in
// the top byte, then red, green and blue; transparent where the colour key was. The hot spot
// moves with its pixel and stays on the picture.
struct ScaledCursor {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Argb;
    int HotX = 0, HotY = 0;
};
ScaledCursor ScaleCursorPicture(const CursorPicture& picture, double scale);

} // namespace zelk
