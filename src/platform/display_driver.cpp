/*
 * Starts SDL's video and turns down a driver that shows nothing, unless the environment named it.
 * The three variables read at the top steer both the choice of drivers and the wording of the
 * error. Each successful start needs one stop, because SDL counts the starts of a subsystem.
 */
#include "platform/display_driver.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>

namespace zelk {

namespace {

// A variable set to nothing counts as unset.
const char* Environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// SDL's drivers that show nothing.
bool ShowsNothing(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

} // namespace

bool StartDisplayDriver(std::string& error) {
    const char* asked = Environment("SDL_VIDEODRIVER");
    const char* x11 = Environment("DISPLAY");
    const char* wayland = Environment("WAYLAND_DISPLAY");
    if (!asked) {
        // Only the drivers whose display the environment names, so that no other driver
        // prints its own complaint, and none that shows nothing.
        std::string drivers;
        // SDL tries the list from left to right, so with both displays named X11 comes before
        // Wayland, and the console comes last.
        if (x11) drivers += "x11,";
        if (wayland) drivers += "wayland,";
        drivers += "kmsdrm";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (asked || !ShowsNothing(driver)) return true;
        // Video did start here, so it is ended before the failure is reported.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (asked)
        error = std::string("No display can be opened with SDL_VIDEODRIVER=") + asked + ": " +
                SDL_GetError();
    else if (x11)
        error = std::string("No display can be opened: the X display ") + x11 +
                " (DISPLAY) cannot be reached";
    else if (wayland)
        error = std::string("No display can be opened: the Wayland display ") + wayland +
                " (WAYLAND_DISPLAY) cannot be reached";
    else
        error = "No display can be opened: neither DISPLAY nor WAYLAND_DISPLAY names one";
    return false;
}

void StopDisplayDriver() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace zelk
