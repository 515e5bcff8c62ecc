#include "platform/film_sound.h"

#include <SDL.h>

namespace zelk {

void SilenceFilmSound() {
    // Read by the video library when it opens its device.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace zelk
