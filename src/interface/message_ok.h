#pragma once
#include "world/form1.h"

namespace zelk {

// Whether the pointer is on the message box's OK button (just below the text of the last
// draw).
bool OverMessageOk(const Form1& f);
// A counted left press of the live battle without SHIFT: on the OK button it moves the step
// on by 15 (from 1 to 15 after set-up), whether or not the box is shown.
void MessageOkClick(Form1& f);

} // namespace zelk
