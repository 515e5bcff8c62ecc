#include "platform/message_box.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace zelk {

void ShowErrorMessage(std::string_view title, std::string_view text) {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(title.size()), title.data(),
                 static_cast<int>(text.size()), text.data());
    // A message box only where the game has opened its display.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        std::string t(title), m(text);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, t.c_str(), m.c_str(), nullptr);
    }
}

void ExitWithError(std::string_view text) {
    ShowErrorMessage("zelk", text);
    std::exit(1);
}

} // namespace zelk
