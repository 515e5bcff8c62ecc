#pragma once

namespace zelk {

// A run without an audio device: the sound of the films, which the video library plays on a
// device of its own, goes to SDL's silent driver instead.
void SilenceFilmSound();

} // namespace zelk
