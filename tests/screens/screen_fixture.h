#pragma once
// A game state with a display and made-up pictures set straight into the catalogue, for the
// menu and story screens: no packs, no window.
#include "../shell/temp_dir.h"
#include "pack/pack_files.h"
#include "render/graphics.h"
#include "world/form1.h"

#include <memory>
#include <string>
#include <vector>

namespace zelk::test_support {

// Text as a solid 2 x 2 block at its position, remembering what was written and in which
// font.
class RecordingText : public TextRenderer {
  public:
    std::optional<std::string> SelectFont(std::string_view name, int points) override {
        font = std::string(name) + " " + std::to_string(points);
        return std::nullopt;
    }
    const TextMask& Render(std::string_view text) override {
        texts.emplace_back(text);
        return block_;
    }
    std::string font;
    TextMask block_{2, 2, {255, 255, 255, 255}};
    std::vector<std::string> texts;
};

class ScreenTest : public TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        files.SetAppPath(dir_);
        f->LoopRunning = true;
        InitDisplay(graphics.Display, nullptr, &text);
    }
    // A picture of one pixel value.
    void Plain(const std::string& name, int width, int height, uint16_t pixel) {
        Surface& s = graphics.Pictures.SurfaceOf(name);
        s.Resize(width, height);
        std::fill(s.Data(), s.Data() + width * height, pixel);
        graphics.Pictures.RectOf(name) = Rect{0, 0, width, height};
    }
    // A strip whose frame n (from 1) is filled with the pixel value base + n.
    void Strip(const std::string& name, int frameWidth, int frames, int height, uint16_t base) {
        Surface& s = graphics.Pictures.SurfaceOf(name);
        s.Resize(frameWidth * frames, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < frameWidth * frames; ++x)
                s.At(x, y) = static_cast<uint16_t>(base + x / frameWidth + 1);
        graphics.Pictures.RectOf(name) = Rect{0, 0, frameWidth * frames, height};
    }
    uint16_t At(int x, int y) const { return graphics.Display.BackBuffer.At(x, y); }

    std::unique_ptr<Form1> f = std::make_unique<Form1>();
    PackFiles files; // the installation: the test's directory
    Graphics graphics;
    RecordingText text;
};

} // namespace zelk::test_support
