#pragma once
#include "render/display.h"
#include "world/form1.h"

#include <string_view>

namespace zelk {

// The cue table: text and position of each ErrorNum 1..7.
struct CueText {
    std::string_view Text;
    Long X, Y;
};
// Cue 1..7; any other number gives an empty text.
CueText CueOf(Integer ErrorNum);

// Draws the stored cue in "Lucida Blackletter" 12, white over a black shadow one pixel down
// and right.
void ShowErrorCue(const Form1& f, DisplayDevice& d);

} // namespace zelk
