#include "platform/display_driver.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>

namespace zelk {

namespace {

const char* Environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// SDL's drivers that show nothing.
bool ShowsNothing(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

} // namespace

std::optional<std::string> StartDisplayDriver() {
    const char* asked = Environment("SDL_VIDEODRIVER");
    const char* x11 = Environment("DISPLAY");
    const char* wayland = Environment("WAYLAND_DISPLAY");
    if (!asked) {
        // Only the drivers whose display the environment names, so that no other driver
        // prints its own complaint, and none that shows nothing.
        std::string drivers;
        if (x11) drivers += "x11,";
        if (wayland) drivers += "wayland,";
        drivers += "kmsdrm";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (asked || !ShowsNothing(driver)) return std::nullopt;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (asked)
        return std::string("No display can be opened with SDL_VIDEODRIVER=") + asked + ": " +
               SDL_GetError();
    if (x11)
        return std::string("No display can be opened: the X display ") + x11 +
               " (DISPLAY) cannot be reached";
    if (wayland)
        return std::string("No display can be opened: the Wayland display ") + wayland +
               " (WAYLAND_DISPLAY) cannot be reached";
    return "No display can be opened: neither DISPLAY nor WAYLAND_DISPLAY names one";
}

void StopDisplayDriver() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace zelk
