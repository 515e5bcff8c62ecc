#pragma once
// Pictures and text for drawing tests, made in memory: every picture of the catalogue gets a
// surface whose frames are each one colour of their own, so that a pixel of the back buffer
// tells which picture and frame was drawn there; text is drawn as one pixel in the font's
// colour at the text's point and recorded.
#include "render/graphics.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace zelk::test_support {

// Every strip has this many frames.
inline constexpr int kPaintedFrames = 24;

// The colour of frame n (1-based; 1 for a picture that is no strip) of a picture: never the
// colour key 0, never white or black text.
inline uint16_t PaintedPixel(size_t pictureIndex, int frame) {
    return static_cast<uint16_t>(0x8000 | (pictureIndex + 1) << 5 | (frame & 31));
}
inline uint16_t PaintedPixel(AssetCatalogue& c, std::string_view name, int frame = 1) {
    const Picture* wanted = &c.Entry(name);
    const auto& entries = c.Entries();
    for (size_t i = 0; i < entries.size(); ++i)
        if (&entries[i] == wanted) return PaintedPixel(i, frame);
    return 0;
}

// Paints the catalogue. Sizes (of one frame for strips) by name; other pictures are 40 x 20.
inline void PaintPictures(AssetCatalogue& c,
                          const std::map<std::string, std::pair<int, int>>& sizes = {}) {
    std::set<int> sized;
    for (size_t i = 0; i < c.Entries().size(); ++i) {
        Picture& p = c.Entries()[i];
        Rect& rect = c.RectOf(p.Name);
        auto it = sizes.find(p.Name);
        const int fw = it != sizes.end() ? it->second.first : p.FrameWidth ? p.FrameWidth : 40;
        const int h = it != sizes.end() ? it->second.second : 20;
        const int w = p.FrameWidth ? p.FrameWidth * kPaintedFrames : fw;
        if (sized.insert(p.RectIndex).second) rect = Rect{0, 0, w, h};
        p.Pixels.Resize(static_cast<int>(rect.Right), static_cast<int>(rect.Bottom));
        for (int y = 0; y < p.Pixels.Height(); ++y)
            for (int x = 0; x < p.Pixels.Width(); ++x)
                p.Pixels.At(x, y) = PaintedPixel(i, p.FrameWidth ? x / p.FrameWidth + 1 : 1);
    }
    c.Minimap.Resize(100, 100);
    c.MinimapRect = Rect{0, 0, 100, 100};
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            c.Minimap.At(x, y) = 0x4208;
}

// Text as one pixel at its point, in the font's colour; each text is recorded with the font
// it was drawn in.
class DotText : public TextRenderer {
  public:
    struct Drawn {
        std::string Text, Font;
        int Points;
        bool operator==(const Drawn&) const = default;
    };
    std::optional<std::string> SelectFont(std::string_view name, int points) override {
        font_ = std::string(name);
        points_ = points;
        return std::nullopt;
    }
    const TextMask& Render(std::string_view text) override {
        texts.push_back({std::string(text), font_, points_});
        return dot_;
    }
    // The texts drawn so far, without fonts.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const Drawn& d : texts)
            out.push_back(d.Text);
        return out;
    }
    std::vector<Drawn> texts;

  private:
    std::string font_;
    int points_ = 0;
    TextMask dot_{1, 1, {255}};
};

inline constexpr uint16_t kWhitePixel = 0xFFFF;
inline constexpr uint16_t kBlackPixel = 0x0000;
// The back buffer's colour before a test draws: neither a picture nor text.
inline constexpr uint16_t kGround = 0x0841;

// A display with painted pictures and dot text over a plain ground.
struct PaintedGraphics {
    explicit PaintedGraphics(const std::map<std::string, std::pair<int, int>>& sizes = {}) {
        InitDisplay(graphics.Display, nullptr, &text);
        PaintPictures(graphics.Pictures, sizes);
        Clear();
    }
    void Clear() {
        FillArea(graphics.Display.BackBuffer, 0, 0, 800, 600, kGround);
        text.texts.clear();
    }
    uint16_t At(int x, int y) const { return graphics.Display.BackBuffer.At(x, y); }
    uint16_t Pixel(std::string_view name, int frame = 1) {
        return PaintedPixel(graphics.Pictures, name, frame);
    }
    DotText text;
    Graphics graphics;
};

} // namespace zelk::test_support
