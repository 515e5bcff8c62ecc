/*
 * Draws pictures, text, boxes and circles into surfaces of 16-bit pixels and hands the back buffer
 * to the window. InitDisplay comes first, since it sizes that buffer and selects the font that the
 * text calls depend on; CloseDisplay lets go of both. The blits share one path: each works out a
 * source rectangle and a destination point, trims them to the screen on request, and draws only if
 * the result fits both surfaces. The shapes and fills instead cut against the surface they are
 * given, pixel by pixel or row by row, so they may run over its edges.
 */
#include "render/display.h"

#include "core/fatal_error.h"
#include "platform/font_files.h"
#include "platform/image_file.h"

#include <algorithm>
#include <cstring>

namespace zelk {

namespace {

// A source rectangle and destination point after clipping; drawn only when the rectangle
// is not empty and lies inside both the source and the back buffer (a blit that does not
// fit draws nothing, as a rejected fast blit would).
struct Placement {
    // 64-bit members let coordinates near the limits of the callers' types be added and subtracted
    // without overflow.
    int64_t left, top, right, bottom, x, y;

    bool Fits(const Surface& src, const Surface& dst) const {
        // Copy narrows these values to int and steps through raw row pointers without another
        // check, so this test keeps it inside both surfaces. A rectangle 10 pixels wide at x = 795
        // of a buffer 800 wide would end at 805 and is refused whole, not trimmed.
        return left < right && top < bottom && left >= 0 && top >= 0 && right <= src.Width() &&
               bottom <= src.Height() && x >= 0 && y >= 0 && x + (right - left) <= dst.Width() &&
               y + (bottom - top) <= dst.Height();
    }
};

void Copy(const Surface& src, Surface& dst, const Placement& p, bool keyed) {
    if (!p.Fits(src, dst)) return;
    if (keyed) {
        CopyAreaKeyed(src, static_cast<int>(p.left), static_cast<int>(p.top),
                      static_cast<int>(p.right), static_cast<int>(p.bottom), dst,
                      static_cast<int>(p.x), static_cast<int>(p.y));
        return;
    }
    // An opaque copy need not look at single pixels, so whole rows go through CopySpan; source row
    // p.top lands on row p.y.
    int n = static_cast<int>(p.right - p.left);
    for (int64_t row = p.top; row < p.bottom; ++row)
        CopySpan(src.Row(static_cast<int>(row)) + p.left,
                 dst.Row(static_cast<int>(p.y + row - p.top)) + p.x, n);
}

// Pixels outside the surface are dropped silently, which lets outlines and circles hang over an
// edge.
void SetPixel(Surface& s, int64_t x, int64_t y, uint16_t pixel) {
    if (x >= 0 && y >= 0 && x < s.Width() && y < s.Height())
        s.At(static_cast<int>(x), static_cast<int>(y)) = pixel;
}

// The outline of the box (l, t) to (r, b), right and bottom exclusive as for a rectangle.
void BoxOutline(Surface& s, int64_t l, int64_t t, int64_t r, int64_t b, uint16_t pixel,
                bool rounded) {
    if (r <= l || b <= t) return;
    // A cut of 1 shortens each side by a pixel at both ends, so the four corner pixels stay unset.
    int64_t cut = rounded ? 1 : 0;
    for (int64_t x = l + cut; x < r - cut; ++x) {
        SetPixel(s, x, t, pixel);
        SetPixel(s, x, b - 1, pixel);
    }
    for (int64_t y = t + cut; y < b - cut; ++y) {
        SetPixel(s, l, y, pixel);
        SetPixel(s, r - 1, y, pixel);
    }
}

void Boxes(Surface& s, Long l, Long t, Long r, Long b, Integer k, uint32_t colour, bool rounded) {
    uint16_t pixel = NearestPixel(colour);
    // Counting from 1 insets the first outline. With l = 10, r = 20 and k = 2 the vertical sides
    // fall on columns 11 and 18, then 12 and 17. Once the insets meet, BoxOutline draws nothing,
    // so a large k does no harm.
    for (int64_t i = 1; i <= k; ++i)
        BoxOutline(s, int64_t{l} + i, int64_t{t} + i, int64_t{r} - i, int64_t{b} - i, pixel,
                   rounded);
}

} // namespace

// The two spans must not overlap, and n must not be negative, as the cast would turn it into a
// huge size.
void CopySpan(const uint16_t* src, uint16_t* dst, int n) {
    std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(uint16_t));
}

void InitDisplay(DisplayDevice& d, Presenter* screen, TextRenderer* text, int width, int height) {
    d.BackBuffer.Resize(width, height);
    d.Screen = screen;
    d.Text = text;
    d.Open = true;
    // Must follow the assignment of d.Text, because SetTextFont selects the font on that renderer.
    SetTextFont(d, kDisplayFont, 12, Rgb(255, 255, 255));
}

void SetTextFont(DisplayDevice& d, std::string_view fontName, Integer size, uint32_t colour) {
    // The colour is stored before the early return, so a change of colour alone takes effect
    // without selecting the same font again.
    d.FontColour = colour;
    d.FontPixel = NearestPixel(colour);
    if (d.FontName == fontName && d.FontSize == size) return;
    d.FontName = fontName;
    d.FontSize = size;
    if (!d.Text) return;
    if (auto error = d.Text->SelectFont(fontName, size)) throw FatalError(*error);
}

void DrawText(DisplayDevice& d, Long x, Long y, std::string_view text) {
    if (!d.Text || text.empty()) return;
    const TextMask& mask = d.Text->Render(text);
    Surface& s = d.BackBuffer;
    // The mask's columns and rows that fall on the back buffer.
    const int64_t firstCol = std::max<int64_t>(0, -int64_t{x});
    // At x = -5 a mask 20 columns wide gives firstCol = 5 and endCol = 20, so drawing starts at x
    // + firstCol = 0.
    const int64_t endCol = std::min<int64_t>(mask.Width, int64_t{s.Width()} - x);
    const int64_t firstRow = std::max<int64_t>(0, -int64_t{y});
    const int64_t endRow = std::min<int64_t>(mask.Height, int64_t{s.Height()} - y);
    // A mask wholly beside the buffer would give a negative span length; one wholly above or below
    // it just leaves the row loop empty.
    if (firstCol >= endCol) return;
    for (int64_t row = firstRow; row < endRow; ++row)
        CoverSpan(mask.Coverage.data() + row * mask.Width + firstCol,
                  s.Row(static_cast<int>(y + row)) + x + firstCol,
                  static_cast<int>(endCol - firstCol), d.FontPixel);
}

// Measures by rendering, so the width is that of the mask DrawText uses, at the price of a Render
// call.
Long TextWidth(DisplayDevice& d, std::string_view text) {
    if (!d.Text || text.empty()) return 0;
    return d.Text->Render(text).Width;
}

namespace {

// NearestPixel channel by channel: each channel's bits of the 5-6-5 pixel, by its 8-bit value.
struct ChannelTables {
    uint16_t Red[256], Green[256], Blue[256];
    // Being constexpr, the tables are filled at compile time and loading a picture costs only
    // three look-ups a pixel.
    constexpr ChannelTables() : Red(), Green(), Blue() {
        for (uint32_t v = 0; v < 256; ++v) {
            Red[v] = NearestPixel(Rgb(v, 0, 0));
            Green[v] = NearestPixel(Rgb(0, v, 0));
            Blue[v] = NearestPixel(Rgb(0, 0, v));
        }
    }
};
constexpr ChannelTables kChannels;

} // namespace

// Expects width * height * 3 bytes with no padding between rows. The three look-ups can be joined
// with OR because the channels occupy separate bits of the pixel. Only rect's Right and Bottom are
// written.
void LoadSurfaceFromRgb(Surface& surface, int width, int height, const uint8_t* rgb, Rect& rect,
                        uint32_t colourKey) {
    surface.Resize(width, height);
    size_t n = static_cast<size_t>(surface.Width()) * surface.Height();
    uint16_t* out = surface.Data();
    for (size_t i = 0; i < n; ++i, rgb += 3)
        out[i] = kChannels.Red[rgb[0]] | kChannels.Green[rgb[1]] | kChannels.Blue[rgb[2]];
    // The key is taken as a raw pixel value: its low 16 bits are kept, with no conversion from
    // RGB.
    surface.ColourKey = static_cast<uint16_t>(colourKey);
    rect.Right = surface.Width();
    rect.Bottom = surface.Height();
}

std::optional<std::string> LoadSurface(Surface& surface, const std::filesystem::path& path,
                                       Rect& rect, uint32_t colourKey, bool /*useSystemMemory*/) {
    RgbImage image;
    // A failed read returns before the surface or rect is touched, so both keep their former
    // contents.
    if (auto error = ReadImageFile(path, image)) return error;
    LoadSurfaceFromRgb(surface, image.Width, image.Height, image.Pixels.data(), rect, colourKey);
    return std::nullopt;
}

void FillArea(Surface& s, Long left, Long top, Long right, Long bottom, uint16_t colour) {
    int64_t l = std::max<int64_t>(left, 0), t = std::max<int64_t>(top, 0);
    int64_t r = std::min<int64_t>(right, s.Width()), b = std::min<int64_t>(bottom, s.Height());
    if (l >= r) return; // an inverted rectangle, or one beside the surface, fills nothing
    for (int64_t y = t; y < b; ++y)
        std::fill(s.Row(static_cast<int>(y)) + l, s.Row(static_cast<int>(y)) + r, colour);
}

void BlitSurface(DisplayDevice& d, const Surface& s, const Rect& sourceRect, Integer& x, Integer& y,
                 bool useColourKey, bool clipToScreen) {
    Placement p{sourceRect.Left, sourceRect.Top, sourceRect.Right, sourceRect.Bottom, x, y};
    if (clipToScreen) {
        // Clipping takes Right and Bottom as the picture's width and height, which is exact for
        // source rectangles starting at (0, 0).
        const int64_t x0 = x, y0 = y, w = sourceRect.Right, h = sourceRect.Bottom;
        if (y0 + h > kScreenHeight) p.bottom -= y0 + h - kScreenHeight;
        if (x0 < 0) {
            // At x = -20 the first 20 source columns are skipped and the rest is drawn from column
            // 0. The caller's x becomes 0 too, so a variable reused for another blit must be set
            // again.
            p.left += -x0;
            x = 0;
        }
        if (x0 + w > kScreenWidth) p.right -= x0 + w - kScreenWidth;
        if (y0 < 0) {
            y = 0;
            p.top += -y0;
        }
        p.x = x;
        p.y = y;
    }
    Copy(s, d.BackBuffer, p, useColourKey);
}

// NOLINTNEXTLINE(readability-function-size): a named drawing operation of hundreds of calls
void BlitFrame(DisplayDevice& d, const Surface& s, Rect& rect, Integer& x, Integer& y, Integer n,
               Integer w, bool useColourKey, bool clipToScreen) {
    if (n < 0) return;
    // Frame 3 of a strip with w = 45 covers columns 90 to 135. Frame 0 gets a negative Left, which
    // Fits refuses. The caller's rect is changed even when nothing is drawn.
    rect.Left = Long{w} * (n - 1);
    rect.Right = Long{w} * n;
    Placement p{rect.Left, rect.Top, rect.Right, rect.Bottom, x, y};
    if (clipToScreen) {
        const int64_t x0 = x, y0 = y;
        if (y0 + rect.Bottom > kScreenHeight) p.bottom -= y0 + rect.Bottom - kScreenHeight;
        if (x0 < 0) {
            p.left += -x0;
            x = 0;
        }
        if (x0 + w > kScreenWidth) p.right -= x0 + w - kScreenWidth;
        if (y0 < 0) {
            y = 0;
            p.top += -y0;
        }
        p.x = x;
        p.y = y;
    }
    Copy(s, d.BackBuffer, p, useColourKey);
}

// NOLINTNEXTLINE(readability-function-size): a named drawing operation of hundreds of calls
void AlphaBlendFrame(DisplayDevice& d, const Surface& s, const Rect& sourceRect, Long& x, Long& y,
                     Long alpha, Integer w, Integer n, bool clipToScreen) {
    // Frames count from 0 here, unlike BlitFrame: n = 2 with w = 45 starts at column 90. Of
    // sourceRect only Bottom is used; the rows start at 0.
    int64_t l = int64_t{w} * n, r = l + w, t = 0, b = sourceRect.Bottom;
    if (clipToScreen) {
        const int64_t x0 = x, y0 = y;
        if (b + y0 > kScreenHeight) b = kScreenHeight - y0;
        if (x0 < 0) {
            l += -x0;
            x = 0;
        }
        if (x0 + w > kScreenWidth) r -= x0 + w - kScreenWidth;
        if (y0 < 0) {
            t = -y0;
            y = 0;
        }
    }
    // Tested after clipping, so a frame that has nearly left the screen vanishes at its last three
    // columns or rows. By then x and y may already have been moved.
    if (r <= l + 3 || b <= t + 3) return;
    Placement p{l, t, r, b, x, y};
    if (!p.Fits(s, d.BackBuffer)) return;
    int a = static_cast<int>(std::clamp<Long>(alpha, 0, 255));
    BlendArea(s, static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b),
              d.BackBuffer, static_cast<int>(p.x), static_cast<int>(p.y), a);
}

void DrawBoxes(Surface& s, Long left, Long top, Long right, Long bottom, Integer thickness,
               uint32_t colour) {
    Boxes(s, left, top, right, bottom, thickness, colour, false);
}

void DrawRoundedBoxes(Surface& s, Long left, Long top, Long right, Long bottom, Integer thickness,
                      uint32_t colour) {
    Boxes(s, left, top, right, bottom, thickness, colour, true);
}

void DrawCircle(Surface& s, Long centreX, Long centreY, Long radius, uint16_t pixel) {
    // The pixels whose distance from the centre rounds to the radius: a one-pixel ring, so
    // that circles of radius k - 1 down to 0 fill a disc without holes.
    if (radius < 0) return;
    // Squared distances times four avoid roots and fractions. For radius 2 the limits are 9 and
    // 25: offset (2, 1) gives 20 and is set, (1, 1) gives 8 and (2, 2) gives 32, and both are left
    // out.
    const int64_t r = radius, inner = (2 * r - 1) * (2 * r - 1), outer = (2 * r + 1) * (2 * r + 1);
    for (int64_t dy = -r; dy <= r; ++dy)
        for (int64_t dx = -r; dx <= r; ++dx) {
            int64_t d4 = 4 * (dx * dx + dy * dy);
            // Radius 0 needs its own case: the inner limit is then 1, which would reject the
            // centre's distance of 0.
            if ((r == 0 || d4 >= inner) && d4 < outer)
                SetPixel(s, int64_t{centreX} + dx, int64_t{centreY} + dy, pixel);
        }
}

void DrawDisc(Surface& s, Long centreX, Long centreY, Integer radius, uint32_t colour) {
    // The circles of radius radius - 1 down to 0 in one colour: their rings meet without gaps,
    // so together they are the pixels whose distance from the centre rounds below the radius,
    // 4 (dx^2 + dy^2) < (2 radius - 1)^2, filled here row by row.
    if (radius < 1) return;
    const uint16_t pixel = NearestPixel(colour);
    const int64_t r = int64_t{radius} - 1, outer = (2 * r + 1) * (2 * r + 1);
    const int64_t cx = centreX, cy = centreY;
    for (int64_t dy = -r; dy <= r; ++dy) {
        const int64_t y = cy + dy;
        if (y < 0 || y >= s.Height()) continue;
        // Finds the row's half width by shrinking from r. For radius 3, r = 2 and outer = 25: the
        // middle row keeps half = 2 and fills 5 pixels, while at dy = 2 half drops to 1 (4 * 5 =
        // 20) and fills 3.
        int64_t half = r;
        while (half >= 0 && 4 * (half * half + dy * dy) >= outer)
            --half;
        const int64_t left = std::max<int64_t>(cx - half, 0);
        const int64_t right = std::min<int64_t>(cx + half + 1, s.Width());
        if (left < right)
            std::fill(s.Row(static_cast<int>(y)) + left, s.Row(static_cast<int>(y)) + right, pixel);
    }
}

void FlipDisplay(DisplayDevice& d, bool waitForRetrace) {
    // The count rises even when there is no window to present to.
    ++d.Flips;
    if (d.Screen) d.Screen->Present(d.BackBuffer, waitForRetrace);
}

void CloseDisplay(DisplayDevice& d) {
    d.BackBuffer = Surface();
    // The presenter and renderer are only forgotten, not destroyed; whoever passed them to
    // InitDisplay still owns them. DrawText and TextWidth then return early.
    d.Screen = nullptr;
    d.Text = nullptr;
    d.Open = false;
}

} // namespace zelk
