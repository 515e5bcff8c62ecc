#pragma once
#include "world/form1.h"

namespace zelk {

// Switches one of the five options (0..4) and its button entry together.
void SetOption(Form1& f, int index, bool on);

} // namespace zelk
