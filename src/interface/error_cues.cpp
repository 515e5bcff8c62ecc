/*
 * Turns the stored error number into a line of text at a fixed place and draws it twice, black
 * first and white last, so that the white lies on top.
 */
#include "interface/error_cues.h"

#include "platform/font_files.h"

#include <array>

namespace zelk {

namespace {

constexpr std::array<CueText, 8> kCues = {{
    {"", 0, 0},
    {"You can't place that there", 250, 150},
    {"Not enough Mana", 250, 150},
    {"Not enough Life to transform Element", 350, 450},
    {"Not enough Death to transform Element", 350, 450},
    {"Out of Elements, choose another one or click OK", 350, 450},
    {"Game Saved...", 350, 450},
    {"The screenshot was not saved", 350, 450},
}};

} // namespace

CueText CueOf(ErrorCue ErrorNum) {
    const Integer n = Stored(ErrorNum);
    // Entry 0 is the empty text: 0, a negative number and 8 or above all fall back to it, and
    // ShowErrorCue then draws nothing.
    return n >= 1 && n < static_cast<Integer>(kCues.size()) ? kCues[static_cast<size_t>(n)]
                                                            : kCues[0];
}

void ShowErrorCue(const Form1& f, DisplayDevice& d) {
    const CueText cue = CueOf(f.ErrorNum);
    if (cue.Text.empty()) return;
    SetTextFont(d, kGameTextFont, 12, Rgb(0, 0, 0));
    DrawText(d, cue.X + 1, cue.Y + 1, cue.Text);
    SetTextFont(d, kGameTextFont, 12, Rgb(255, 255, 255));
    DrawText(d, cue.X, cue.Y, cue.Text);
}

} // namespace zelk
