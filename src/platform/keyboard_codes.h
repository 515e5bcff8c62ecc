#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zelk {

// Virtual-key codes (the Windows numbering) of the keys the game acts on. Letter and digit
// keys have the code of their upper-case character.
constexpr int kKeyBackspace = 8;
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeySpace = 32;
constexpr int kKeyC = 'C', kKeyE = 'E', kKeyF = 'F', kKeyG = 'G', kKeyL = 'L', kKeyM = 'M',
              kKeyS = 'S', kKeyV = 'V', kKeyY = 'Y';
constexpr int kKeyF6 = 117;
constexpr int kKeyF7 = 118;
constexpr int kKeyF12 = 123;

// PC scan codes the game reads from the keyboard state.
constexpr int kScanLeftShift = 42;
constexpr int kScanRightShift = 54;
constexpr int kScanLeftCtrl = 29;
constexpr int kScanRightCtrl = 157;

// The keys that type a control character as well (Esc, Enter, Backspace): their key-down is
// followed by a character event of the same code, as on Windows.
constexpr bool TypesControlCharacter(int virtualKey) {
    return virtualKey == kKeyEscape || virtualKey == kKeyEnter || virtualKey == kKeyBackspace;
}

// A key as the game sees it: the Windows virtual-key code its key events carry and the
// standard PC keyboard scan code under which the keyboard state holds it (0 when the game's
// tables have none).
struct KeyCodes {
    int VirtualKey = 0;
    int ScanCode = 0;
};

// The key of that name as SDL names keys ("F6", "Escape", "Space", "Left Shift", "A").
std::optional<KeyCodes> KeyCodesFromName(std::string_view name);
// The name KeyCodesFromName reads back as exactly these codes; empty when none does.
std::string KeyNameFromCodes(KeyCodes codes);

// Translations of SDL's key numbers (SDL_Keycode, SDL_Scancode) into the game's codes.
int VirtualKeyFromSdl(int sdlKeycode, int sdlScancode);
int PcScanCodeFromSdl(int sdlScancode);

} // namespace zelk
