// Measures every text line of the campaign in the installed font that stands in for the
// game's text font, at the point sizes the screens draw it in (96 dots per inch), against the
// room each screen gives it.
#include "content_files.h"
#include "platform/font_files.h"
#include "shell/campaign.h"
#include "world/form1.h"
#include "world/level_files.h"
#include "world/text_lines.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace zelk::content {
namespace {

class TextWidth : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        TTF_Init();
        file_ = new std::string(FindFontFile(StandInFor(kGameTextFont)->Pattern));
    }
    static void TearDownTestSuite() {
        for (auto& [points, font] : fonts_)
            TTF_CloseFont(font);
        fonts_.clear();
        delete file_;
        TTF_Quit();
        FcFini();
    }

    // The width in pixels of `text` at `points` (96 dots per inch).
    int Width(const std::string& text, int points) {
        TTF_Font*& font = fonts_[points];
        if (!font) font = TTF_OpenFontDPI(file_->c_str(), points, 96, 96);
        int w = 0, h = 0;
        if (font) TTF_SizeUTF8(font, text.c_str(), &w, &h);
        return w;
    }

    // Every line must fit `room` pixels at `points`.
    void ExpectFit(const std::vector<std::string>& lines, int points, int room,
                   const std::string& where) {
        ASSERT_FALSE(file_->empty()) << "the game's text font ("
                                     << StandInFor(kGameTextFont)->Package << ") is not installed";
        for (const std::string& line : lines)
            EXPECT_LE(Width(line, points), room) << where << ": \"" << line << "\"";
    }

    static inline std::string* file_ = nullptr;
    static inline std::map<int, TTF_Font*> fonts_;
};

TEST_F(TextWidth, BriefingsEpiloguesMessagesAndDescriptionsFitTheirScreens) {
    auto f = std::make_unique<Form1>();
    for (const LevelEntry& e : Campaign()) {
        ASSERT_FALSE(ReadLevelText(*f, Entry(e.LevelFile), e.LevelFile));
        // Briefing: 16 points from x 210 to the screen's right edge.
        std::vector<std::string> briefing(f->BriefingLines.begin() + 1,
                                          f->BriefingLines.begin() + 1 + f->BriefingLineCount);
        ExpectFit(briefing, 16, 800 - 210 - 10, e.LevelFile);
        // Messages: 12 points from x 140 inside the box, whose frame is at x 730.
        std::string problem;
        std::vector<std::string> lines;
        for (const Block& b : ReadScript(Entry(e.Messages), problem))
            lines.insert(lines.end(), b.Lines.begin(), b.Lines.end());
        ExpectFit(lines, 12, 730 - 140 - 5, e.Messages);
    }
    // Epilogues: 16 points from x 160.
    for (std::string_view file : {kGoodEpilogueFile, kEvilEpilogueFile})
        ExpectFit(SplitLines(Entry(std::string(file))), 16, 800 - 160 - 10, std::string(file));
    // Descriptions: 10 points from x 108 inside the description panel (up to x 300); the
    // element button lines from x 280 across the lower panel (up to x 720).
    for (int i = 0; i <= 15; ++i) {
        std::string name = std::to_string(i) + ".txt";
        ExpectFit(SplitLines(ReadText(kDescriptionDir / name)), 10, 300 - 108, name);
    }
    ExpectFit(SplitLines(ReadText(kDescriptionDir / "buttons.txt")), 10, 720 - 280, "buttons.txt");
}

} // namespace
} // namespace zelk::content
