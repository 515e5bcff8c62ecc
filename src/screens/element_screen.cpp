/*
 * Loads the texts of the element-selection screen and draws the screen one frame at a time from
 * the form's state. LoadDescriptions has to run before the first frame, because the texts are only
 * looked up while drawing. DrawElementsScreen paints from back to front: background, meters,
 * stocks, buttons, inventory, face, OK button, error cue, description and finally the pointer. The
 * description is chosen by turning the pointer position into an index, which is also the number of
 * the text file it came from.
 */
#include "screens/element_screen.h"

#include "core/fatal_error.h"
#include "interface/element_transform.h"
#include "interface/error_cues.h"
#include "interface/information_display.h"
#include "platform/font_files.h"
#include "render/map_view.h"
#include "world/text_lines.h"
#include "world/text_values.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace zelk {

namespace {

std::vector<std::string> ReadTextFile(InstalledFiles& files, const std::string& name) {
    const std::string path = "\\Descriptions\\" + name;
    auto text = files.ReadInstalledFile(path);
    if (!text)
        throw FatalError("The description file \"" + files.InstalledFileName(path) +
                         "\" cannot be read; the element-selection screen needs it.");
    return SplitLines(*text);
}

bool Inside(Long v, Long low, Long high) {
    return v >= low && v <= high;
}

void Opaque(Graphics& graphics, std::string_view name, Integer x, Integer y, Integer n, Integer w,
            bool clip) {
    Rect r = graphics.Pictures.RectOf(name);
    BlitFrame(graphics.Display, graphics.Pictures.SurfaceOf(name), r, x, y, n, w, false, clip);
}

} // namespace

void LoadDescriptions(ScreensState& s, InstalledFiles& files) {
    for (size_t n = 0; n < s.DescriptionLines.size(); ++n) {
        std::vector<std::string> lines = ReadTextFile(files, std::to_string(n) + ".txt");
        // The screen stops at the read that reaches the end: the last line is not shown.
        if (!lines.empty()) lines.pop_back();
        s.DescriptionLines[n] = std::move(lines);
    }
    const std::vector<std::string> buttons = ReadTextFile(files, "buttons.txt");
    // Missing lines become empty strings, so a short buttons.txt leaves blanks instead of stale
    // text. Unlike the descriptions, this file keeps its last line.
    for (size_t i = 0; i < s.ButtonLines.size(); ++i)
        s.ButtonLines[i] = i < buttons.size() ? buttons[i] : std::string();
}

// Each matching area overwrites the index and none returns early, so the order of the tests
// decides which one wins where areas meet.
int DescriptionIndexAt(const WorldState& w, Long x, Long y) {
    int index = 0;
    if (Inside(x, 739, 791) && Inside(y, 548, 594)) index = StocksUsedUp(w) ? 15 : 14;
    if (Inside(x, 156, 180) && Inside(y, 139, 240)) index = 1;
    if (Inside(x, 192, 217) && Inside(y, 137, 242)) index = 2;
    constexpr ColumnButton kButtons[] = {ColumnButton::Death, ColumnButton::Life,
                                         ColumnButton::Take};
    for (int b = 0; b < 3; ++b)
        for (int column = 1; column <= 3; ++column) {
            // Gives 3 to 11, three per button kind in the order of kButtons. Life (b = 1) in
            // column 2 is 3 + 3 + 1 = 7. ShowDescription relies on this numbering to find the
            // button's two lines.
            const ButtonRange r = ColumnButtonRange(column, kButtons[b]);
            if (Inside(x, r.Left, r.Right) && Inside(y, 258, 383)) index = 3 + 3 * b + column - 1;
        }
    if (Inside(x, 314, 776) && Inside(y, 386, 448)) index = 12;
    if (Inside(x, 520, 800) && Inside(y, 0, 313)) index = 13;
    return index;
}

Long MeterBarTop(Long height, Integer max, Integer power) {
    // With height 100, max 200 and power 50, the share is 100 / 4 = 25 rows, so the bar starts at
    // row 75. The division is in floating point, so a zero power gives infinity and an empty bar
    // rather than a trap.
    const double top = Nearest(height - height / (static_cast<double>(max) / power));
    // Zero over zero ends up here as NaN, which clamp would let through and which has no valid
    // conversion to an integer.
    if (std::isnan(top)) return 0;
    return static_cast<Long>(std::clamp(top, 0.0, static_cast<double>(height)));
}

void DrawLDMeters(const Form1& f, Graphics& graphics) {
    const Rect bar = graphics.Pictures.RectOf("lifedeathmeter.bmp");
    auto draw = [&](Integer x, Integer max, Integer power) {
        if (power <= 0) return;
        Rect source = bar;
        source.Top = MeterBarTop(bar.Bottom, max, power);
        if (source.Top >= source.Bottom) return;
        // Moves the target down by as many rows as were cut off the top of the source, so the
        // bar's foot stays in place while its height changes. This takes the picture's rectangle
        // to start at row 0.
        Integer y = static_cast<Integer>(141 + source.Top);
        BlitSurface(graphics.Display, graphics.Pictures.SurfaceOf("lifedeathmeter.bmp"), source, x,
                    y, false, false);
    };
    draw(158, f.oDeathMax, f.oDeathPower);
    draw(195, f.oLifeMax, f.oLifePower);
    DrawShadowText(graphics.Display, 156, 221, 155, 220, SignedNumber(f.oDeathPower));
    DrawShadowText(graphics.Display, 191, 221, 190, 220, SignedNumber(f.oLifePower));
}

void DrawElementScreenInventory(const Form1& f, Graphics& graphics) {
    size_t slot = 0;
    for (int i = 1; i <= 9; ++i) {
        // The slot advances only after a drawn entry, so the first zero type ends the list: later
        // passes meet the same slot again, and entries behind a gap are not shown.
        if (slot >= f.oInvType.size() || f.oInvType[slot] == 0) continue;
        const Integer x = static_cast<Integer>(269 + 50 * i);
        Opaque(graphics, "invelements.bmp", x, 392, f.oInvType[slot], 50, true);
        DrawText(graphics.Display, x, 392, SignedNumber(f.oInvCount[slot]));
        ++slot;
    }
}

void ShowDescription(const Form1& f, DisplayDevice& d, int N) {
    if (N < 0 || N >= static_cast<int>(f.DescriptionLines.size())) return;
    SetTextFont(d, kGameTextFont, 10, kWhite);
    const std::vector<std::string>& lines = f.DescriptionLines[static_cast<size_t>(N)];
    for (size_t k = 0; k < lines.size(); ++k)
        DrawText(d, 108, static_cast<Long>(355 + 20 * k), lines[k]);
    if (N >= 3 && N <= 11) {
        // Two lines belong to each button index from 3 to 11: index 3 reads entries 0 and 1, index
        // 7 reads 8 and 9, index 11 reads 16 and 17.
        DrawText(d, 280, 475, f.ButtonLines[static_cast<size_t>(2 * N - 6)]);
        DrawText(d, 280, 495, f.ButtonLines[static_cast<size_t>(2 * N - 5)]);
    }
}

void CheckElementScreenMouseOvers(const Form1& f, Graphics& graphics) {
    ShowDescription(f, graphics.Display, DescriptionIndexAt(f, f.MouseX, f.MouseY));
}

void DrawElementsScreen(Form1& f, Graphics& graphics) {
    DisplayDevice& d = graphics.Display;
    f.MapViewOn = false;
    f.BattleOn = false;
    Integer x = 0, y = 0;
    BlitSurface(d, graphics.Pictures.SurfaceOf("buildelementsscreen.bmp"),
                graphics.Pictures.RectOf("buildelementsscreen.bmp"), x, y, false, true);
    DrawLDMeters(f, graphics);

    const Integer stocks[] = {f.oFireStock, f.oWaterStock, f.oEarthStock};
    constexpr Integer kIconX[] = {340, 405, 470};
    constexpr Integer kCountX[] = {379, 444, 508};
    for (int c = 0; c < 3; ++c) {
        Opaque(graphics, "invelements.bmp", kIconX[c], 202, static_cast<Integer>(c + 1), 50, true);
        DrawText(d, kCountX[c], 240, SignedNumber(stocks[c]));
    }
    constexpr ColumnButton kButtons[] = {ColumnButton::Death, ColumnButton::Life,
                                         ColumnButton::Take};
    for (int c = 0; c < 3; ++c)
        for (int b = 0; b < 3; ++b) {
            // The button images lie where the buttons begin: 341, 358, 374 for Fire.
            const Integer bx = static_cast<Integer>(ColumnButtonRange(c + 1, kButtons[b]).Left);
            // Each button kind owns three frames, of which this uses the first when the column has
            // stock and the third when it has none. For Life (b = 1) that is frame 4 or 6.
            const Integer frame = static_cast<Integer>(3 * b + (stocks[c] > 0 ? 1 : 3));
            Opaque(graphics, "dln.bmp", bx, 258, frame, 18, false);
        }
    DrawElementScreenInventory(f, graphics);

    Opaque(graphics, "faces.bmp", 486, 0, 1, 314, true);
    if (f.Alignment != 0) {
        const Integer face = f.Alignment > 0 ? 2 : 3;
        if (f.OptCursorAlpha) {
            // The face for the alignment's sign fades in over the neutral one by 6 per point: an
            // alignment of 20 gives 120, and from 43 on (258) it stays at 255. Without the cursor
            // alpha option the face replaces the neutral one outright.
            const Long strength = std::min<Long>(6 * std::abs(Long{f.Alignment}), 255);
            Long ax = 486, ay = 0;
            AlphaBlendFrame(d, graphics.Pictures.SurfaceOf("faces.bmp"),
                            graphics.Pictures.RectOf("faces.bmp"), ax, ay, strength, 314,
                            static_cast<Integer>(face - 1), true);
        } else {
            Opaque(graphics, "faces.bmp", 486, 0, face, 314, true);
        }
    }

    Rect ok = graphics.Pictures.RectOf("ok.bmp");
    Integer okX = 739, okY = 548;
    BlitFrame(d, graphics.Pictures.SurfaceOf("ok.bmp"), ok, okX, okY, StocksUsedUp(f) ? 1 : 2, 52,
              true, true);
    if (f.ErrorShown) ShowErrorCue(f, d);
    CheckElementScreenMouseOvers(f, graphics);

    const PointerCursor kind = PointerCursor::Normal;
    // Shifts the picture left by half its width, so that it is centred on the pointer horizontally
    // while its top row lies at MouseY.
    const Integer half = static_cast<Integer>(graphics.Pictures.RectOf("cursor1.bmp").Right / 2);
    DrawCursor(d, graphics.Pictures, graphics.CursorFrame, static_cast<Integer>(f.MouseX - half),
               f.MouseY, kind);
}

} // namespace zelk
