#include "screens/story_screens.h"

#include "media/music.h"
#include "platform/font_files.h"

#include <string>

namespace zelk {

namespace {

constexpr uint32_t kWhite = Rgb(255, 255, 255);
constexpr std::string_view kFont = kGameTextFont;
constexpr const char* kFrame = "briefingsscreen.bmp";
constexpr Long kHeaderRows = 96; // the frame picture's top band, drawn over the text
constexpr Long kTextStart = 500; // the scroll offset a briefing or epilogue begins at
constexpr Long kEpilogueEnd = -490;
constexpr Integer kCreditsRows = 600;
constexpr Integer kCreditsLastBottom = 2500; // the last row the window's bottom reaches
constexpr Integer kCreditsEnd = 3230;        // top + 601 at the last credits frame

void BlitFrameScreen(Graphics& gfx) {
    Integer x = 0, y = 100;
    BlitSurface(gfx.Display, gfx.Pictures.Pic(kFrame), gfx.Pictures.RectOf(kFrame), x, y, false,
                true);
}

// The bands above and below the frame black, then its header band again over the text.
void CoverScrolledText(Graphics& gfx) {
    Surface& back = gfx.Display.BackBuffer;
    FillArea(back, 0, 0, 800, 100, 0);
    FillArea(back, 0, 500, 800, 600, 0);
    Rect header = gfx.Pictures.RectOf(kFrame);
    header.Bottom = kHeaderRows;
    Integer x = 0, y = 100;
    BlitSurface(gfx.Display, gfx.Pictures.Pic(kFrame), header, x, y, false, true);
}

void DrawTitle(Graphics& gfx, const std::string& title) {
    AssetCatalogue& p = gfx.Pictures;
    for (size_t i = 1; i <= title.size(); ++i) {
        Integer x = static_cast<Integer>(170 + 40 * i), y = 133;
        BlitFrame(gfx.Display, p.Pic("briefingtitleletters.bmp"),
                  p.RectOf("briefingtitleletters.bmp"), x, y, TitleLetterIndex(title[i - 1]), 41,
                  true, true);
    }
}

} // namespace

Integer TitleLetterIndex(char c) {
    if (c < 'A' || c > 'Z') return 0;
    return static_cast<Integer>(c - 'A' + 4);
}

void DrawBriefingScreen(Form1& f, Graphics& gfx) {
    DisplayDevice& d = gfx.Display;
    f.MapViewOn = false;
    f.BattleOn = false;
    SetTextFont(d, kFont, 16, kWhite);
    BlitFrameScreen(gfx);
    for (int i = 1; i <= f.BriefingLineCount && i <= kMaxBriefingLines; ++i) {
        const std::string& line = f.BriefingLines[static_cast<size_t>(i)];
        if (!line.empty()) DrawText(d, 210, 30 * i + f.BriefingScroll, line);
    }
    CoverScrolledText(gfx);
    DrawText(d, 285, 0, "- Press Esc to Skip Intro -");
    DrawTitle(gfx, f.LevelTitle);
    f.BriefingScroll -= 1;
    if (f.BriefingScroll == 200 - 30 * Long{f.BriefingLineCount}) {
        SetTextFont(d, kFont, 10, kWhite);
        f.BriefingOn = false;
        f.ElementScreenOn = true;
    }
}

void BeginEpilogue(Form1& f) {
    f.EpilogueOn = true;
    f.EpilogueScroll = kTextStart;
}

void DrawEpilogueScreen(Form1& f, Graphics& gfx) {
    DisplayDevice& d = gfx.Display;
    f.MapViewOn = false;
    f.BattleOn = false;
    // The epilogue's tune starts once per run.
    if (!f.EpilogueMusicStarted) {
        f.TuneRequest = f.CampaignArc == kEvilArc ? kEvilEpilogueTune : kGoodEpilogueTune;
        f.EpilogueMusicStarted = true;
    }
    SetTextFont(d, kFont, 16, kWhite);
    BlitFrameScreen(gfx);
    for (int i = 1; i <= kEpilogueLineCount; ++i) {
        const std::string& line = f.EpilogueLines[static_cast<size_t>(i)];
        if (!line.empty()) DrawText(d, 160, 30 * i + f.EpilogueScroll, line);
    }
    CoverScrolledText(gfx);
    f.EpilogueScroll -= 1;
    if (f.EpilogueScroll == kEpilogueEnd) EndEpilogue(f, gfx);
}

void EndEpilogue(Form1& f, Graphics& gfx) {
    SetTextFont(gfx.Display, kFont, 10, kWhite);
    f.EpilogueOn = false;
    StartCredits(f, gfx);
}

void StartCredits(Form1& f, Graphics& gfx) {
    f.TuneRequest = kCreditsTune;
    Rect& source = gfx.Pictures.RectOf("credits.bmp");
    source.Top = 0;
    source.Bottom = kCreditsRows;
    f.CreditsTop = 0;
    f.CreditsBottom = kCreditsRows;
    f.MenuOn = false;
    f.CreditsOn = true;
}

void DrawCreditsScreen(Form1& f, Graphics& gfx) {
    Surface& back = gfx.Display.BackBuffer;
    FillArea(back, 0, 0, 800, 600, 0);
    Rect& source = gfx.Pictures.RectOf("credits.bmp");
    Integer x = 193, y = 0;
    BlitSurface(gfx.Display, gfx.Pictures.Pic("credits.bmp"), source, x, y, false, false);
    source.Top = f.CreditsTop;
    source.Bottom = f.CreditsBottom;
    const Integer top = f.CreditsTop;
    f.CreditsTop = static_cast<Integer>(f.CreditsTop + 1);
    if (f.CreditsBottom < kCreditsLastBottom)
        f.CreditsBottom = static_cast<Integer>(f.CreditsBottom + 1);
    if (top + 601 >= kCreditsEnd) {
        f.CreditsOn = false;
        f.MenuOn = true;
        source.Top = 0;
        source.Bottom = kCreditsRows;
    }
}

} // namespace zelk
