#pragma once
#include "core/surface.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// The picture the game draws and shows: 800 x 600 pixels.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// The coverage of a line of text: one byte per pixel, 0 clear to 255 solid.
struct TextMask {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Coverage;
};

// Renders text in a named font. The platform provides one (TtfTextRenderer); the display
// draws through it.
class TextRenderer {
  public:
    virtual ~TextRenderer() = default;
    // Makes the font of that name and size (points at 96 dots per inch) current. Returns why
    // when no such font can be found.
    virtual std::optional<std::string> SelectFont(std::string_view name, int points) = 0;
    // The coverage mask of the text in the current font; it stays valid until the next call.
    virtual const TextMask& Render(std::string_view text) = 0;
};

// Shows a finished back buffer. The platform provides one (GameWindow); without one
// (headless runs) a flip shows nothing.
class Presenter {
  public:
    virtual ~Presenter() = default;
    virtual void Present(const Surface& frame, bool waitForRetrace) = 0;
};

} // namespace zelk
