#pragma once
#include "render/display.h"
#include "world/form1.h"

#include <string_view>

namespace zelk {

// The cue table: text and position of each cue.
struct CueText {
    std::string_view Text;
    Long X, Y;
};
// The cue's text and place; None, or a number that names no cue, gives an empty text.
CueText CueOf(ErrorCue ErrorNum);

// Draws the stored cue in "Lucida Blackletter" 12, white over a black shadow one pixel down
// and right.
void ShowErrorCue(const Form1& f, DisplayDevice& d);

} // namespace zelk
