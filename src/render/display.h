#pragma once
#include "core/surface.h"
#include "platform/display_services.h"
#include "world/types.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// The display: the back buffer every drawing operation targets, the current text font and
// colour, and the platform pieces that show frames and render text.
// The cursor picture a frame shows: the source rectangle of a picture (a frame of a strip) and
// the screen point of its top-left corner, before clipping.
struct CursorPlacement {
    const Surface* Picture = nullptr;
    std::string Name; // the picture's name, with the frame for a strip
    Rect Source;
    Integer X = 0, Y = 0;
};

struct DisplayDevice {
    Surface BackBuffer;
    std::string FontName;
    Integer FontSize = 0;
    uint32_t FontColour = 0;
    uint16_t FontPixel = 0;
    TextRenderer* Text = nullptr;
    Presenter* Screen = nullptr;
    bool Open = false;
    uint32_t Flips = 0;
    // False while the window shows the cursor pictures as its pointer: DrawCursor then only
    // notes in Cursor what it would draw. Cursor is what the frame's last DrawCursor showed
    // (emptied by the main loop at each frame's start).
    bool DrawsCursor = true;
    std::optional<CursorPlacement> Cursor;
};

// Sets up the back buffer (width x height) with the start-up font. `screen` and `text` may
// be null (no window, no text). A font that cannot be found ends the program with a message.
void InitDisplay(DisplayDevice& d, Presenter* screen, TextRenderer* text, int width = kScreenWidth,
                 int height = kScreenHeight);

// Later DrawText calls use this font, size (points) and colour (RGB, red in the low byte).
void SetTextFont(DisplayDevice& d, std::string_view fontName, Integer size, uint32_t colour);
// Draws text with its top-left at (x, y); the background stays visible.
void DrawText(DisplayDevice& d, Long x, Long y, std::string_view text);
// The width in pixels DrawText would cover with this text in the current font; 0 without text.
Long TextWidth(DisplayDevice& d, std::string_view text);

// Reads a bitmap into a surface with the given colour key; rect.Right and rect.Bottom take
// its width and height. Returns why, naming the file, when it cannot be read.
std::optional<std::string> LoadSurface(Surface& surface, const std::filesystem::path& path,
                                       Rect& rect, uint32_t colourKey, bool useSystemMemory);
// The same from pixels in memory (24-bit RGB rows, red first).
void LoadSurfaceFromRgb(Surface& surface, int width, int height, const uint8_t* rgb, Rect& rect,
                        uint32_t colourKey);

// Fills left..right x top..bottom (right and bottom exclusive) with a raw pixel value.
void FillArea(Surface& s, Long left, Long top, Long right, Long bottom, uint16_t colour);

// Copies sourceRect of the surface to (x, y) of the back buffer. With clipToScreen the parts
// beyond the screen are cut off and x, y are moved onto the screen.
void BlitSurface(DisplayDevice& d, const Surface& s, const Rect& sourceRect, Integer& x, Integer& y,
                 bool useColourKey, bool clipToScreen);
// Copies frame n (1-based) of a strip of frames w pixels wide; rect's Left and Right are set
// to the frame's columns. n < 0 does nothing; frame 0 draws nothing.
void BlitFrame(DisplayDevice& d, const Surface& s, Rect& rect, Integer& x, Integer& y, Integer n,
               Integer w, bool useColourKey, bool clipToScreen);
// Blends frame n (0-based) of a strip over the back buffer: alpha 0 shows the back buffer,
// 255 the frame; colour-key pixels of the frame leave the back buffer alone. Slivers of three
// pixels or less are not drawn.
void AlphaBlendFrame(DisplayDevice& d, const Surface& s, const Rect& sourceRect, Long& x, Long& y,
                     Long alpha, Integer w, Integer n, bool clipToScreen);

// `thickness` nested box outlines, the outermost one pixel inside the rectangle.
void DrawBoxes(Surface& s, Long left, Long top, Long right, Long bottom, Integer thickness,
               uint32_t colour);
// The same with the corners cut (rounded by one pixel).
void DrawRoundedBoxes(Surface& s, Long left, Long top, Long right, Long bottom, Integer thickness,
                      uint32_t colour);
// A filled disc of radius `radius` - 1 drawn as concentric circle outlines.
void DrawDisc(Surface& s, Long centreX, Long centreY, Integer radius, uint32_t colour);
// One circle outline.
void DrawCircle(Surface& s, Long centreX, Long centreY, Long radius, uint16_t pixel);

// Shows the back buffer. Loading screens wait for the vertical retrace; battle frames do not.
void FlipDisplay(DisplayDevice& d, bool waitForRetrace);
// Drops the back buffer and the platform pieces.
void CloseDisplay(DisplayDevice& d);

// The pixel loops, exposed for the benchmarks.
void CopySpan(const uint16_t* src, uint16_t* dst, int n);
void CopySpanKeyed(const uint16_t* src, uint16_t* dst, int n, uint16_t key);
void BlendSpan(const uint16_t* src, uint16_t* dst, int n, int alpha, uint16_t key);
// Mixes the colour `pixel` over n pixels, each by its coverage (0 leaves it, 255 gives the
// colour), with the rounding of BlendSpan.
void CoverSpan(const uint8_t* coverage, uint16_t* dst, int n, uint16_t pixel);
// Each channel of n pixels to a third, rounded down (the backing of the message box).
void DarkenSpan(uint16_t* dst, int n);
// The same over the columns left to right of rows top to bottom of `src`, drawn at (x, y) of
// `dst`, which holds them; a picture's indexed runs let them pass over its colour key.
void CopyAreaKeyed(const Surface& src, int left, int top, int right, int bottom, Surface& dst,
                   int x, int y);
void BlendArea(const Surface& src, int left, int top, int right, int bottom, Surface& dst, int x,
               int y, int alpha);
// The same loops without the processor-specific variant (AVX2) that the ones above may
// choose, so that tests can compare the two.
namespace plain {
void CopySpanKeyed(const uint16_t* src, uint16_t* dst, int n, uint16_t key);
void BlendSpan(const uint16_t* src, uint16_t* dst, int n, int alpha, uint16_t key);
void CoverSpan(const uint8_t* coverage, uint16_t* dst, int n, uint16_t pixel);
void DarkenSpan(uint16_t* dst, int n);
void CopyAreaKeyed(const Surface& src, int left, int top, int right, int bottom, Surface& dst,
                   int x, int y);
void BlendArea(const Surface& src, int left, int top, int right, int bottom, Surface& dst, int x,
               int y, int alpha);
} // namespace plain

} // namespace zelk
