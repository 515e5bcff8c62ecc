#include "platform/message_box.h"

#include <SDL.h>
#include <cstdio>
#include <string>

namespace zelk {

namespace {

void Tell(std::string_view title, std::string_view text, bool box) {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(title.size()), title.data(),
                 static_cast<int>(text.size()), text.data());
    if (box) {
        std::string t(title), m(text);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, t.c_str(), m.c_str(), nullptr);
    }
}

} // namespace

void ShowErrorMessage(std::string_view title, std::string_view text) {
    // A message box only where the game has opened its display.
    Tell(title, text, SDL_WasInit(SDL_INIT_VIDEO) != 0);
}

void ShowFatalMessage(std::string_view text, bool displayWasOpen) {
    Tell("zelk", text, displayWasOpen);
}

} // namespace zelk
