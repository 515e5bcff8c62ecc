#pragma once
#include "world/types.h"

namespace zelk {

// The sound requests that one world step hands to the sound pass of the same frame, set to 1
// like the `Snd*` requests of `Form1` and played by `PlayGameSounds`. They are the step's
// result, not part of the world: a world run without the sound pass (the rules alone, a
// replay) ends in the same state as one with it.
struct StepSounds {
    // "element_explosion.wav": an explosion of the player's ran in this step.
    Integer SndExplosion = 0;

    bool operator==(const StepSounds&) const = default;
};

} // namespace zelk
