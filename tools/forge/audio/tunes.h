#pragma once
#include "composer.h"

namespace forge::audio {

// The six tunes of "music.pck", each with its file name.
struct Tune {
    std::string name;
    TuneStyle style;
};
std::vector<Tune> GameTunes();

} // namespace forge::audio
