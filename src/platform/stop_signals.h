#pragma once

namespace zelk {

// SIGTERM and SIGINT ask the program to stop rather than end it at once: the main loop sees
// StopSignal() at its next frame and ends, the program cleans up as at a normal end (the
// private temporary directory and the temporary-file list go), and then ends by the same
// signal, so that whoever sent it sees how the program ended. A second signal while the first
// is still being answered ends the program at once.
void CatchStopSignals();

// The signal that asked the program to stop, or 0.
int StopSignal();

// Gives the stop signals their default action again, for the last moments of the program
// (a message box shown after the clean-up can then be ended by a signal).
void ReleaseStopSignals();

// After the clean-up: ends the program by the signal that asked it to stop, if one did.
void EndByStopSignal();

} // namespace zelk
