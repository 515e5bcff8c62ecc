#include "platform/message_box.h"

#include "platform/message_text.h"

#include <SDL.h>
#include <cstdio>
#include <string>

namespace zelk {

namespace {

void Tell(std::string_view title, std::string_view text, bool box) {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(title.size()), title.data(),
                 static_cast<int>(text.size()), text.data());
    if (box) {
        // SDL shows a box without a game window too, where a display can be reached, and it
        // does not wrap: a long line would be wider than the screen.
        std::string t(title), m = WrapText(text);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, t.c_str(), m.c_str(), nullptr);
    }
}

} // namespace

void ShowErrorMessage(std::string_view title, std::string_view text) {
    // A message box only where the game has opened its display.
    Tell(title, text, SDL_WasInit(SDL_INIT_VIDEO) != 0);
}

void ShowErrorMessage(std::string_view title, std::string_view text, bool onTheDesktop) {
    Tell(title, text, onTheDesktop || SDL_WasInit(SDL_INIT_VIDEO) != 0);
}

void ShowFatalMessage(std::string_view text, bool onTheDesktop) {
    Tell("zelk", text, onTheDesktop);
}

} // namespace zelk
