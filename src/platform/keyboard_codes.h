#pragma once
#include <optional>
#include <string_view>

namespace zelk {

// A key as the game sees it: the Windows virtual-key code its key events carry and the
// standard PC keyboard scan code under which the keyboard state holds it (0 when the game's
// tables have none).
struct KeyCodes {
    int VirtualKey = 0;
    int ScanCode = 0;
};

// The key of that name as SDL names keys ("F6", "Escape", "Space", "Left Shift", "A").
std::optional<KeyCodes> KeyCodesFromName(std::string_view name);

// Translations of SDL's key numbers (SDL_Keycode, SDL_Scancode) into the game's codes.
int VirtualKeyFromSdl(int sdlKeycode, int sdlScancode);
int PcScanCodeFromSdl(int sdlScancode);

} // namespace zelk
