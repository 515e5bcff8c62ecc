#pragma once
#include <string>

namespace zelk {

// Requests to the music player from the rules and screens that cannot reach it, served by the
// main loop before the next music step.
struct MusicRequests {
    bool StopTuneRequest = false;  // stop the music
    bool LevelTuneRequest = false; // stop the music, load the level's playlist tune (not started)
    std::string TuneRequest;       // stop the music, load this tune of "\music.pck", start it

    bool operator==(const MusicRequests&) const = default;
};

} // namespace zelk
