#pragma once
#include <optional>
#include <string>

namespace zelk {

// Starts SDL's video on a driver that shows something: X11, Wayland or the console's KMS/DRM,
// as the environment offers them. SDL would otherwise fall back to its offscreen driver and
// run invisibly. A driver named in SDL_VIDEODRIVER is used as asked (tests use the dummy one).
// Returns why no display can be opened; the video is then not started.
std::optional<std::string> StartDisplayDriver();

// Whether a window manager looks after the windows of the display SDL's video uses: on X11,
// one that names itself on the root window as window managers of today do; always true on
// the other drivers. Without one, a request for full screen is never answered, and SDL would
// wait for the answer at every window it shows.
bool WindowManagerRuns();

// Ends what StartDisplayDriver started.
void StopDisplayDriver();

} // namespace zelk
