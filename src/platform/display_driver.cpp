#include "platform/display_driver.h"

#include <SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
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

bool WindowManagerRuns() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return true;
    Display* x = XOpenDisplay(nullptr);
    if (!x) return true;
    // The manager sets _NET_SUPPORTING_WM_CHECK on the root to a window of its own, which
    // carries the same property pointing at itself.
    auto checkWindow = [x](Window of) -> Window {
        Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", True);
        if (check == None) return None;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        Window found = None;
        if (XGetWindowProperty(x, of, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                               &data) == Success &&
            type == XA_WINDOW && format == 32 && count == 1)
            found = *reinterpret_cast<Window*>(data);
        if (data) XFree(data);
        return found;
    };
    Window manager = checkWindow(DefaultRootWindow(x));
    // A manager that has ended leaves its property on the root behind.
    int (*previous)(Display*, XErrorEvent*) =
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    bool runs = manager != None && checkWindow(manager) == manager;
    XSync(x, False);
    XSetErrorHandler(previous);
    XCloseDisplay(x);
    return runs;
}

void StopDisplayDriver() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace zelk
