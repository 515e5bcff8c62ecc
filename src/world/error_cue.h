#pragma once
#include "world/form1.h"

namespace zelk {

// The cues a refused command raises (shown by the interface for 1.5 seconds).
constexpr Integer kCueCantPlace = 1;        // "You can't place that there"
constexpr Integer kCueNoMana = 2;           // "Not enough Mana"
constexpr Integer kCueNoLife = 3;           // "Not enough Life to transform Element"
constexpr Integer kCueNoDeath = 4;          // "Not enough Death to transform Element"
constexpr Integer kCueNoElements = 5;       // "Out of Elements, choose another one or click OK"
constexpr Integer kCueGameSaved = 6;        // "Game Saved..."
constexpr Integer kCueScreenshotFailed = 7; // "The screenshot was not saved"

// Raises a cue: restarts the tmErrorDelay timer from zero, shows the cue and requests its
// sound (cues 1 and 2 have one). The rules of either side call it.
void SetUpError(Form1& f, Integer ErrorNum);
// The tmErrorDelay tick: hides the cue.
void tmErrorDelay_Timer(Form1& f);

} // namespace zelk
