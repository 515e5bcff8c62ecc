#include "platform/font_files.h"
#include "platform/image_file.h"
#include "platform/text_fonts.h"
#include "render/display.h"

#include <gtest/gtest.h>

using namespace zelk;

namespace {

TEST(Fonts, TheGameFontNamesStandForInstalledFonts) {
    std::string family;
    // The text font: Junicode's semibold face.
    EXPECT_NE(TtfTextRenderer::FindFontFile("Lucida Blackletter", family).find("Semibold"),
              std::string::npos);
    EXPECT_EQ(family, "Junicode Two Beta");
    EXPECT_NE(TtfTextRenderer::FindFontFile("Calligraphic 421 BT", family).find("DejaVuSerif"),
              std::string::npos);
    EXPECT_EQ(TtfTextRenderer::FindFontFile("No Such Font Anywhere", family), "");
}

TEST(Fonts, AStyleNarrowsTheMatchAndSameFamilyRefusesStandIns) {
    struct {
        const char* pattern;
        const char* file; // a part of the file's name; "" for none found
    } cases[] = {
        {"DejaVu Serif", "DejaVuSerif.ttf"},
        {"dejavu serif", "DejaVuSerif.ttf"}, // families match without regard to case
        {"DejaVu Serif:bold", "DejaVuSerif-Bold"},
        {"No Such Font Anywhere", ""},
    };
    for (auto& c : cases) {
        std::string file = FindFontFile(c.pattern);
        // An empty expected part needs its own branch: find("") succeeds in any string, so a
        // wrongly found file would pass.
        if (*c.file == 0)
            EXPECT_EQ(file, "") << c.pattern;
        else
            EXPECT_NE(file.find(c.file), std::string::npos) << c.pattern << ": " << file;
    }
    // Without the family check fontconfig's best offer is taken, whatever it is.
    EXPECT_NE(FindFontFile("No Such Font Anywhere", false), "");
}

TEST(Fonts, AMissingFontIsNamedInTheError) {
    TtfTextRenderer text;
    EXPECT_EQ(text.SelectFont("No Such Font Anywhere", 12),
              "The font No Such Font Anywhere for \"No Such Font Anywhere\" is not installed.");
}

class TextTest : public ::testing::Test {
  protected:
    // The ground 0x001F is pure blue, a colour that none of the tests writes text in.
    void SetUp() override {
        InitDisplay(d, nullptr, &text);
        FillArea(d.BackBuffer, 0, 0, 800, 600, 0x001F);
    }
    // The rows and columns the text covers in the colour, as a box.
    Rect Inked(uint16_t colour) const {
        // The box starts inside out, so if no pixel matches, Right - Left is -801 and the size
        // checks fail. Right and Bottom lie one past the last match, which makes the differences
        // plain widths and heights.
        Rect r{800, 600, -1, -1};
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (d.BackBuffer.At(x, y) == colour) {
                    r.Left = std::min<Long>(r.Left, x), r.Top = std::min<Long>(r.Top, y);
                    r.Right = std::max<Long>(r.Right, x + 1),
                    r.Bottom = std::max<Long>(r.Bottom, y + 1);
                }
        return r;
    }
    TtfTextRenderer text;
    DisplayDevice d;
};

TEST_F(TextTest, TextIsDrawnInItsColourOverTheBackground) {
    SetTextFont(d, "Lucida Blackletter", 16, Rgb(255, 255, 255));
    DrawText(d, 100, 50, "Press Esc to Resume Game");
    Rect inked = Inked(0xFFFF);
    EXPECT_GE(inked.Left, 100);
    EXPECT_GE(inked.Top, 50);
    EXPECT_GT(inked.Right - inked.Left, 120);
    // 16 points at 96 dots per inch: letters some 10 to 24 pixels high.
    EXPECT_GT(inked.Bottom - inked.Top, 9);
    EXPECT_LT(inked.Bottom - inked.Top, 25);
    EXPECT_EQ(d.BackBuffer.At(99, 60), 0x001F); // the background stays
    // Text off the screen's edges is cut, not wrapped.
    DrawText(d, 790, 590, "Edge");
    // No expectation follows these two calls; they only have to return.
    DrawText(d, -30, -5, "Edge");
}

TEST_F(TextTest, LargerSizesAreTaller) {
    SetTextFont(d, "Calligraphic 421 BT", 12, Rgb(255, 0, 0));
    DrawText(d, 10, 10, "Hg");
    Rect small = Inked(0xF800);
    // A second colour lets both texts be measured in one buffer without clearing it. Doubling the
    // points should about double the height; asking for more than one and a half times leaves room
    // for rounding.
    SetTextFont(d, "Calligraphic 421 BT", 24, Rgb(0, 255, 0));
    DrawText(d, 10, 100, "Hg");
    Rect large = Inked(0x07E0);
    EXPECT_GT(large.Bottom - large.Top, (small.Bottom - small.Top) * 3 / 2);
}

} // namespace
