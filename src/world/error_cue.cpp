/*
 * Shows a cue and restarts its delay, so a cue raised while another is showing replaces it and
 * gets the full time.
 */
#include "world/error_cue.h"

namespace zelk {

void SetUpError(Form1& f, ErrorCue ErrorNum) {
    DisableTimer(f.tmErrorDelay);
    EnableTimer(f, f.tmErrorDelay);
    f.ErrorShown = true;
    f.ErrorNum = ErrorNum;
    if (ErrorNum == ErrorCue::CantPlace) f.SndCantMove = 1;
    if (ErrorNum == ErrorCue::NoMana) f.SndDrain = 1;
}

void tmErrorDelay_Timer(Form1& f) {
    if (f.ErrorShown) f.ErrorShown = false;
}

} // namespace zelk
