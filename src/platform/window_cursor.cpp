/*
 * Converts a 5-6-5 cursor picture to 32-bit pixels at the window's scale, carrying its hot spot
 * along; a picture with no area or too few pixels gives an empty cursor.
 */
#include "platform/window_cursor.h"

#include "platform/window_geometry.h"

#include <algorithm>
#include <cmath>

namespace zelk {

ScaledCursor ScaleCursorPicture(const CursorPicture& picture, double scale) {
    ScaledCursor c;
    if (picture.Width <= 0 || picture.Height <= 0 ||
        picture.Pixels.size() < static_cast<size_t>(picture.Width) * picture.Height)
        return c;
    // Zero, negative and NaN scales all fail the comparison and become 1.
    scale = scale > 0 ? scale : 1;
    c.Width = std::max(1, static_cast<int>(std::lround(picture.Width * scale)));
    c.Height = std::max(1, static_cast<int>(std::lround(picture.Height * scale)));
    const std::vector<int> columns = NearestSourceIndices(c.Width, picture.Width);
    const std::vector<int> rows = NearestSourceIndices(c.Height, picture.Height);
    c.Argb.resize(static_cast<size_t>(c.Width) * c.Height);
    // Rounds to the nearest of 0 to 255, so full stays full: 31 of 31 gives 255, and 16 gives 132.
    auto widen = [](uint32_t v, uint32_t max) { return (v * 255 + max / 2) / max; };
    for (int y = 0; y < c.Height; ++y)
        for (int x = 0; x < c.Width; ++x) {
            const uint16_t p =
                picture.Pixels[static_cast<size_t>(rows[y]) * picture.Width + columns[x]];
            // The key is compared as the raw 16-bit value, before widening.
            c.Argb[static_cast<size_t>(y) * c.Width + x] =
                p == picture.ColourKey ? 0u
                                       : 0xFF000000u | widen(p >> 11, 31) << 16 |
                                             widen(p >> 5 & 63, 63) << 8 | widen(p & 31, 31);
        }
    // The scaled pixel that covers the middle of the hot spot's pixel.
    auto place = [&](int hot, int size, int scaledSize) {
        // With 32 pixels scaled to 48, hot spot 5 gives 5.5 * 48 / 32 = 8.25, so 8.
        const int at = static_cast<int>(std::floor((hot + 0.5) * scaledSize / size));
        return std::clamp(at, 0, scaledSize - 1);
    };
    c.HotX = place(picture.HotX, picture.Width, c.Width);
    c.HotY = place(picture.HotY, picture.Height, c.Height);
    return c;
}

} // namespace zelk
