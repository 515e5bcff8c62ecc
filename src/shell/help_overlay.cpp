/*
 * Lays out and draws the command list over the battle. The layout is worked out first, from a
 * width function passed in, because the height of the box depends on how many rows the wrapped
 * actions take. Drawing then darkens the box, frames it and puts the texts on top, in that order.
 */
#include "shell/help_overlay.h"

#include "platform/font_files.h"
#include "render/display.h"
#include "shell/overlay_text.h"

#include <algorithm>

namespace zelk {

namespace {

constexpr uint32_t kAmber = Rgb(255, 130, 29);
constexpr Long kLeft = 16, kRight = 784, kTop = 8, kLine = 18;
constexpr Long kControlX = kLeft + 16; // the controls' column
constexpr Long kColumnGap = 16;        // between the widest control and the actions
constexpr Long kFirstRow = kTop + 34;  // below the heading
constexpr Long kTextRight = kRight - 12;

// The words of `text` in lines no wider than `room`; a single word wider than that stands
// alone on its line.
std::vector<std::string> WrapToWidth(std::string_view text, Long room,
                                     const std::function<Long(std::string_view)>& width) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        const size_t space = text.find(' ', at);
        const size_t end = space == std::string_view::npos ? text.size() : space;
        const std::string_view word = text.substr(at, end - at);
        at = end + 1;
        // Runs of spaces give empty words, which are dropped, so words are joined by one space.
        if (word.empty()) continue;
        std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
        // The test for an empty line keeps an over-wide first word from pushing a blank line
        // before it.
        if (!line.empty() && width(longer) > room) {
            lines.push_back(line);
            line = std::string(word);
        } else {
            line = std::move(longer);
        }
    }
    // Empty text still yields one empty line, so its control takes up a row and the next one is
    // not laid over it.
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

} // namespace

HelpLayout LayOutHelp(std::span<const Command> commands,
                      const std::function<Long(std::string_view)>& width) {
    Long widest = 0;
    for (const Command& c : commands)
        widest = std::max(widest, width(c.Control));
    // With a widest control of 100 pixels the actions start at 32 + 100 + 16 = 148 and have 772 -
    // 148 = 624 to wrap in.
    const Long actionX = kControlX + widest + kColumnGap;
    HelpLayout layout;
    Long y = kFirstRow;
    for (const Command& c : commands) {
        layout.Lines.push_back({kControlX, y, c.Control});
        for (std::string& part : WrapToWidth(c.Action, kTextRight - actionX, width)) {
            layout.Lines.push_back({actionX, y, std::move(part)});
            y += kLine;
        }
    }
    // Here y is already the row after the last text. The closing hint is drawn at Bottom - 24,
    // four pixels below y.
    layout.Bottom = y + 28;
    return layout;
}

void DrawHelpOverlay(DisplayDevice& d) {
    FontKept kept(d);
    // Set before the layout, since the widths must be those of the font the rows are drawn in; the
    // heading changes it, so it is set again before the rows.
    SetTextFont(d, kGameTextFont, 12, kWhite);
    const HelpLayout layout =
        LayOutHelp(Commands(), [&d](std::string_view text) { return TextWidth(d, text); });
    DarkenArea(d.BackBuffer, kLeft, kTop, kRight, layout.Bottom);
    DrawBoxes(d.BackBuffer, kLeft, kTop, kRight, layout.Bottom, 2, kAmber);
    SetTextFont(d, kGameTextFont, 16, kAmber);
    DrawText(d, 350, kTop + 6, "Commands");
    SetTextFont(d, kGameTextFont, 12, kWhite);
    for (const HelpLine& line : layout.Lines)
        DrawText(d, line.X, line.Y, line.Text);
    SetTextFont(d, kGameTextFont, 12, kAmber);
    DrawText(d, 320, layout.Bottom - 24, "F1 or Esc closes this list");
}

} // namespace zelk
