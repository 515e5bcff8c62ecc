#pragma once
#include <optional>
#include <string>

namespace zelk {

// Starts SDL's video on a driver that shows something: X11, Wayland or the console's KMS/DRM,
// as the environment offers them. SDL would otherwise fall back to its offscreen driver and
// run invisibly. A driver named in SDL_VIDEODRIVER is used as asked (tests use the dummy one).
// Returns why no display can be opened; the video is then not started.
std::optional<std::string> StartDisplayDriver();

// Ends what StartDisplayDriver started.
void StopDisplayDriver();

} // namespace zelk
