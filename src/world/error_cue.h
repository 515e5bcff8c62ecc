#pragma once
#include "world/form1.h"

namespace zelk {

// Raises a cue (shown by the interface for 1.5 seconds): restarts the tmErrorDelay timer from
// zero, shows the cue and requests its sound (CantPlace and NoMana have one). The rules of
// either side call it.
void SetUpError(Form1& f, ErrorCue ErrorNum);
// The tmErrorDelay tick: hides the cue.
void tmErrorDelay_Timer(Form1& f);

} // namespace zelk
