#include "screens/messages.h"

#include "platform/font_files.h"
#include "render/display.h"
#include "world/text_values.h"

#include <algorithm>
#include <cmath>

namespace zelk {

namespace {

// Entries outside the script read as empty, so a cursor past its end only ever finds step 0.
const std::string& ScriptEntry(const Form1& f, Long index) {
    static const std::string kEmpty;
    if (index < 1 || index > kMessageScriptEntries) return kEmpty;
    return f.MessageScript[static_cast<size_t>(index)];
}

double EntryValue(const Form1& f, Long index) {
    return std::floor(NumericValue(ScriptEntry(f, index)));
}

// The box's inside, from its frame's top to below the OK button, darkened to a third so that
// the white lines over it read on the brightest ground. It runs on every frame the box is up,
// over 120,000 pixels: a row at a time, with the vector loop.
void DarkenBacking(Surface& s, Long bottom) {
    const Long top = 35, left = 135, right = 730;
    const Long last = std::min<Long>(right, s.Width() - 1);
    if (last < left) return;
    for (Long y = std::max<Long>(top, 0); y <= std::min<Long>(bottom, s.Height() - 1); ++y)
        DarkenSpan(s.Row(static_cast<int>(y)) + left, static_cast<int>(last - left + 1));
}

} // namespace

void tmMessages_Timer(Form1& f) {
    double step = EntryValue(f, f.MessageCursor);
    if (step < f.MessageClock) f.MessagesVisible = false;
    // A step still ahead of the clock changes nothing, so the last block stays on show: with the
    // clock at 1 and the next step at 15, the box waits for OK.
    if (step != f.MessageClock) return;
    f.ShownMessages.fill(std::string());
    Long cursor = f.MessageCursor + 1;
    Long count =
        static_cast<Long>(std::clamp(EntryValue(f, cursor), 0.0, double{kShownMessageLines}));
    f.MessageLineCount = static_cast<Integer>(count);
    ++cursor;
    for (Long i = 1; i <= count; ++i)
        f.ShownMessages[static_cast<size_t>(i)] = ScriptEntry(f, cursor + i - 1);
    f.MessagesVisible = true;
    // The cursor now stands on the next block's step: a block at entry 1 with 2 lines ends at
    // entry 4, giving 3 + 2 = 5.
    f.MessageCursor = static_cast<Integer>(cursor + count);
}

void ShowtheMessages(Form1& f, Graphics& graphics) {
    DisplayDevice& d = graphics.Display;
    f.MessageY = 40;
    Long lines = 0;
    for (int i = 1; i <= kShownMessageLines; ++i)
        lines += f.ShownMessages[static_cast<size_t>(i)].empty() ? 0 : 1;
    DarkenBacking(d.BackBuffer, f.MessageY + 20 * lines + 25);
    // The heading in the font that is current, over a black shadow as the lines have.
    const std::string font = d.FontName;
    const Integer size = d.FontSize;
    const uint32_t colour = d.FontColour;
    SetTextFont(d, font, size, Rgb(0, 0, 0));
    DrawText(d, 401, 16, "-Message-");
    SetTextFont(d, font, size, colour);
    DrawText(d, 400, 15, "-Message-");
    for (int i = 1; i <= kShownMessageLines; ++i) {
        const std::string& line = f.ShownMessages[static_cast<size_t>(i)];
        if (line.empty()) continue;
        SetTextFont(d, kGameTextFont, 12, Rgb(0, 0, 0));
        DrawText(d, 141, f.MessageY + 1, line);
        SetTextFont(d, kGameTextFont, 12, Rgb(255, 255, 255));
        DrawText(d, 140, f.MessageY, line);
        f.MessageY = static_cast<Integer>(f.MessageY + 20);
    }
    AssetCatalogue& pictures = graphics.Pictures;
    Integer x = 630, y = static_cast<Integer>(f.MessageY + 5);
    BlitSurface(d, pictures.SurfaceOf("messageokbutton.bmp"),
                pictures.RectOf("messageokbutton.bmp"), x, y, false, false);
    DrawBoxes(d.BackBuffer, 135, 35, 730, f.MessageY + 25, 2, Rgb(247, 80, 41));
}

} // namespace zelk
