/*
 * Plays the scrolling screens: the briefing, the epilogue and the credits. Each draw function
 * paints one frame and then moves its scroll by one row, so the speed follows the frame rate. At
 * the end value it switches the form's flags to hand over: the briefing to the element screen, the
 * epilogue to the credits, the credits to the menu. The credits can also be started straight from
 * the menu.
 */
#include "screens/story_screens.h"

#include "media/music.h"
#include "platform/font_files.h"

#include <string>

namespace zelk {

namespace {

constexpr std::string_view kFont = kGameTextFont;
constexpr const char* kFrame = "briefingsscreen.bmp";
constexpr Long kHeaderRows = 96; // the frame picture's top band, drawn over the text
constexpr Long kTextStart = 500; // the scroll offset a briefing or epilogue begins at
constexpr Long kEpilogueEnd = -490;
constexpr Integer kCreditsRows = 600;
constexpr Integer kCreditsLastBottom = 2500; // the last row the window's bottom reaches
constexpr Integer kCreditsEnd = 3230;        // top + 601 at the last credits frame

void BlitFrameScreen(Graphics& graphics) {
    Integer x = 0, y = 100;
    BlitSurface(graphics.Display, graphics.Pictures.SurfaceOf(kFrame),
                graphics.Pictures.RectOf(kFrame), x, y, false, true);
}

// The bands above and below the frame black, then its header band again over the text.
void CoverScrolledText(Graphics& graphics) {
    // Has to run after the text, which is drawn unclipped over the frame. Lines thus appear at row
    // 500 and vanish under the header band, which ends at row 196.
    Surface& back = graphics.Display.BackBuffer;
    FillArea(back, 0, 0, 800, 100, 0);
    FillArea(back, 0, 500, 800, 600, 0);
    Rect header = graphics.Pictures.RectOf(kFrame);
    header.Bottom = kHeaderRows;
    Integer x = 0, y = 100;
    BlitSurface(graphics.Display, graphics.Pictures.SurfaceOf(kFrame), header, x, y, false, true);
}

void DrawTitle(Graphics& graphics, const std::string& title) {
    AssetCatalogue& pictures = graphics.Pictures;
    for (size_t i = 1; i <= title.size(); ++i) {
        Integer x = static_cast<Integer>(170 + 40 * i), y = 133;
        BlitFrame(graphics.Display, pictures.SurfaceOf("briefingtitleletters.bmp"),
                  pictures.RectOf("briefingtitleletters.bmp"), x, y, TitleLetterIndex(title[i - 1]),
                  41, true, true);
    }
}

} // namespace

Integer TitleLetterIndex(char c) {
    // 'A' is frame 4 and 'Z' frame 29; lower-case letters, digits and blanks all give 0.
    if (c < 'A' || c > 'Z') return 0;
    return static_cast<Integer>(c - 'A' + 4);
}

void DrawBriefingScreen(Form1& f, Graphics& graphics) {
    DisplayDevice& d = graphics.Display;
    f.MapViewOn = false;
    f.BattleOn = false;
    SetTextFont(d, kFont, 16, kWhite);
    BlitFrameScreen(graphics);
    for (int i = 1; i <= f.BriefingLineCount && i <= kMaxBriefingLines; ++i) {
        const std::string& line = f.BriefingLines[static_cast<size_t>(i)];
        if (!line.empty()) DrawText(d, 210, 30 * i + f.BriefingScroll, line);
    }
    CoverScrolledText(graphics);
    // The hint and the title lie in the rows just covered, so they have to be drawn after the
    // covering.
    DrawText(d, 285, 0, "- Press Esc to Skip Intro -");
    DrawTitle(graphics, f.LevelTitle);
    f.BriefingScroll -= 1;
    // Ends when the last line has risen to row 200, just below the header band: with 10 lines the
    // scroll stops at -100, and 30 * 10 - 100 = 200. The test for equality relies on the scroll
    // falling by exactly one per frame from a start above that value.
    if (f.BriefingScroll == 200 - 30 * Long{f.BriefingLineCount}) {
        // Returns to size 10, since the element screen writes its stock numbers in whatever font
        // is current.
        SetTextFont(d, kFont, 10, kWhite);
        f.BriefingOn = false;
        f.ElementScreenOn = true;
    }
}

void BeginEpilogue(Form1& f) {
    f.EpilogueOn = true;
    f.EpilogueScroll = kTextStart;
}

void DrawEpilogueScreen(Form1& f, Graphics& graphics) {
    DisplayDevice& d = graphics.Display;
    f.MapViewOn = false;
    f.BattleOn = false;
    // The epilogue's tune starts once per run.
    if (!f.EpilogueMusicStarted) {
        f.TuneRequest = f.CampaignArc == kEvilArc ? kEvilEpilogueTune : kGoodEpilogueTune;
        f.EpilogueMusicStarted = true;
    }
    SetTextFont(d, kFont, 16, kWhite);
    BlitFrameScreen(graphics);
    for (int i = 1; i <= kEpilogueLineCount; ++i) {
        const std::string& line = f.EpilogueLines[static_cast<size_t>(i)];
        if (!line.empty()) DrawText(d, 160, 30 * i + f.EpilogueScroll, line);
    }
    CoverScrolledText(graphics);
    f.EpilogueScroll -= 1;
    // Starting from 500, this is reached after 990 frames.
    if (f.EpilogueScroll == kEpilogueEnd) EndEpilogue(f, graphics);
}

void EndEpilogue(Form1& f, Graphics& graphics) {
    SetTextFont(graphics.Display, kFont, 10, kWhite);
    f.EpilogueOn = false;
    StartCredits(f, graphics);
}

void StartCredits(Form1& f, Graphics& graphics) {
    f.TuneRequest = kCreditsTune;
    // A reference into the catalogue, so the window set here lasts from frame to frame and the
    // draw function can move it on.
    Rect& source = graphics.Pictures.RectOf("credits.bmp");
    source.Top = 0;
    source.Bottom = kCreditsRows;
    f.CreditsTop = 0;
    f.CreditsBottom = kCreditsRows;
    f.MenuOn = false;
    f.CreditsOn = true;
}

void DrawCreditsScreen(Form1& f, Graphics& graphics) {
    Surface& back = graphics.Display.BackBuffer;
    FillArea(back, 0, 0, 800, 600, 0);
    Rect& source = graphics.Pictures.RectOf("credits.bmp");
    Integer x = 193, y = 0;
    BlitSurface(graphics.Display, graphics.Pictures.SurfaceOf("credits.bmp"), source, x, y, false,
                false);
    // Stored after the blit, so it takes effect in the next frame; the first two frames therefore
    // both show the picture from row 0.
    source.Top = f.CreditsTop;
    source.Bottom = f.CreditsBottom;
    const Integer top = f.CreditsTop;
    f.CreditsTop = static_cast<Integer>(f.CreditsTop + 1);
    // Once the bottom stops at 2500 the top still moves on, so the window shrinks and the last
    // rows scroll off the screen.
    if (f.CreditsBottom < kCreditsLastBottom)
        f.CreditsBottom = static_cast<Integer>(f.CreditsBottom + 1);
    // First true when top is 2629. MenuPage is left alone, so the menu returns on the page it last
    // showed.
    if (top + 601 >= kCreditsEnd) {
        f.CreditsOn = false;
        f.MenuOn = true;
        source.Top = 0;
        source.Bottom = kCreditsRows;
    }
}

} // namespace zelk
