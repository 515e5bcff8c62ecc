#include "screens/messages.h"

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

} // namespace

void tmMessages_Timer(Form1& f) {
    double step = EntryValue(f, f.MessageCursor);
    if (step < f.MessageClock) f.MessagesVisible = false;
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
    f.MessageCursor = static_cast<Integer>(cursor + count);
}

void ShowtheMessages(Form1& f, Graphics& gfx) {
    DisplayDevice& d = gfx.Display;
    f.MessageY = 40;
    DrawText(d, 400, 15, "-Message-");
    for (int i = 1; i <= kShownMessageLines; ++i) {
        const std::string& line = f.ShownMessages[static_cast<size_t>(i)];
        if (line.empty()) continue;
        SetTextFont(d, "Lucida Blackletter", 12, Rgb(0, 0, 0));
        DrawText(d, 141, f.MessageY + 1, line);
        SetTextFont(d, "Lucida Blackletter", 12, Rgb(255, 255, 255));
        DrawText(d, 140, f.MessageY, line);
        f.MessageY = static_cast<Integer>(f.MessageY + 20);
    }
    AssetCatalogue& p = gfx.Pictures;
    Integer x = 630, y = static_cast<Integer>(f.MessageY + 5);
    BlitSurface(d, p.Pic("messageokbutton.bmp"), p.RectOf("messageokbutton.bmp"), x, y, false,
                false);
    DrawBoxes(d.BackBuffer, 135, 35, 730, f.MessageY + 25, 2, Rgb(247, 80, 41));
}

} // namespace zelk
