#pragma once
#include "world/types.h"

namespace zelk {

// The cue shown for 1.5 seconds after a refused command or a note of the game. None before
// the first; a number that names none of these shows no text.
enum class ErrorCue : Integer {
    None = 0,
    CantPlace = 1,        // "You can't place that there"
    NoMana = 2,           // "Not enough Mana"
    NoLife = 3,           // "Not enough Life to transform Element"
    NoDeath = 4,          // "Not enough Death to transform Element"
    NoElements = 5,       // "Out of Elements, choose another one or click OK"
    GameSaved = 6,        // "Game Saved..."
    ScreenshotFailed = 7, // "The screenshot was not saved"
};

// The mouse command state of the battle: the error cue, the flashes of pressed panel buttons,
// the manastone cool-down and the interface's sound requests.
struct CommandState {
    ErrorCue ErrorNum = ErrorCue::None; // the cue shown while ErrorShown
    bool SelectFlash = false;
    bool InvLeftFlash = false, InvRightFlash = false;
    // Drawn by the panel presses pass after this frame's clicks and cleared there: the
    // manastone button pressed by a click, and the SHIFT drag box.
    bool StoneButtonFlash = false;
    bool DragBoxShown = false;
    Integer oStoneTicks = 0; // ticks of the manastone placement cool-down
    // Requests for the sound pass, set to 1 and cleared once played: the cue sounds
    // "cantmove.wav" and "drain.wav", the stop and rewind of "element_rising.wav" that
    // makes a new SndRising play from the start, and the button clicks "click1.wav" (menu
    // buttons, the element screen's OK) and "click2.wav" (transformation buttons).
    Integer SndCantMove = 0;
    Integer SndDrain = 0;
    Integer SndRisingRewind = 0;
    Integer SndClick1 = 0;
    Integer SndClick2 = 0;

    bool operator==(const CommandState&) const = default;
};

} // namespace zelk
