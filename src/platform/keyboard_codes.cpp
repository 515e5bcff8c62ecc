/*
 * Translates SDL's key numbers into the codes the game uses, and converts between those codes and
 * SDL's key names. Two fixed tables hold the pairs: one gives the scan code of a key's position,
 * the other the virtual-key code of keys that are not letters, digits or F1 to F12. Reading a name
 * asks SDL for its numbers and passes them through both translations; finding a name walks the
 * scan-code table and accepts a name only if reading it gives the same codes back. A code of 0
 * means that there is no entry for the key.
 */
#include "platform/keyboard_codes.h"

#include <SDL.h>
#include <string>

namespace zelk {

namespace {

// One row of the scan-code table. Each key and each code appears in it once, so the table can be
// searched in both directions.
struct ScanPair {
    SDL_Scancode sdl;
    // An extended key has its plain partner's code plus 128: Enter is 28 and keypad Enter 156,
    // left Ctrl 29 and right Ctrl 157.
    int pc;
};

// SDL's scan codes (USB usage numbers) and the PC keyboard's set-1 codes, the extended keys
// with 0x80 added.
constexpr ScanPair kScanCodes[] = {
    {SDL_SCANCODE_ESCAPE, 1},
    {SDL_SCANCODE_1, 2},
    {SDL_SCANCODE_2, 3},
    {SDL_SCANCODE_3, 4},
    {SDL_SCANCODE_4, 5},
    {SDL_SCANCODE_5, 6},
    {SDL_SCANCODE_6, 7},
    {SDL_SCANCODE_7, 8},
    {SDL_SCANCODE_8, 9},
    {SDL_SCANCODE_9, 10},
    {SDL_SCANCODE_0, 11},
    {SDL_SCANCODE_MINUS, 12},
    {SDL_SCANCODE_EQUALS, 13},
    {SDL_SCANCODE_BACKSPACE, 14},
    {SDL_SCANCODE_TAB, 15},
    {SDL_SCANCODE_Q, 16},
    {SDL_SCANCODE_W, 17},
    {SDL_SCANCODE_E, 18},
    {SDL_SCANCODE_R, 19},
    {SDL_SCANCODE_T, 20},
    {SDL_SCANCODE_Y, 21},
    {SDL_SCANCODE_U, 22},
    {SDL_SCANCODE_I, 23},
    {SDL_SCANCODE_O, 24},
    {SDL_SCANCODE_P, 25},
    {SDL_SCANCODE_LEFTBRACKET, 26},
    {SDL_SCANCODE_RIGHTBRACKET, 27},
    {SDL_SCANCODE_RETURN, 28},
    {SDL_SCANCODE_LCTRL, 29},
    {SDL_SCANCODE_A, 30},
    {SDL_SCANCODE_S, 31},
    {SDL_SCANCODE_D, 32},
    {SDL_SCANCODE_F, 33},
    {SDL_SCANCODE_G, 34},
    {SDL_SCANCODE_H, 35},
    {SDL_SCANCODE_J, 36},
    {SDL_SCANCODE_K, 37},
    {SDL_SCANCODE_L, 38},
    {SDL_SCANCODE_SEMICOLON, 39},
    {SDL_SCANCODE_APOSTROPHE, 40},
    {SDL_SCANCODE_GRAVE, 41},
    {SDL_SCANCODE_LSHIFT, 42},
    {SDL_SCANCODE_BACKSLASH, 43},
    {SDL_SCANCODE_Z, 44},
    {SDL_SCANCODE_X, 45},
    {SDL_SCANCODE_C, 46},
    {SDL_SCANCODE_V, 47},
    {SDL_SCANCODE_B, 48},
    {SDL_SCANCODE_N, 49},
    {SDL_SCANCODE_M, 50},
    {SDL_SCANCODE_COMMA, 51},
    {SDL_SCANCODE_PERIOD, 52},
    {SDL_SCANCODE_SLASH, 53},
    {SDL_SCANCODE_RSHIFT, 54},
    {SDL_SCANCODE_KP_MULTIPLY, 55},
    {SDL_SCANCODE_LALT, 56},
    {SDL_SCANCODE_SPACE, 57},
    {SDL_SCANCODE_CAPSLOCK, 58},
    {SDL_SCANCODE_F1, 59},
    {SDL_SCANCODE_F2, 60},
    {SDL_SCANCODE_F3, 61},
    {SDL_SCANCODE_F4, 62},
    {SDL_SCANCODE_F5, 63},
    {SDL_SCANCODE_F6, 64},
    {SDL_SCANCODE_F7, 65},
    {SDL_SCANCODE_F8, 66},
    {SDL_SCANCODE_F9, 67},
    {SDL_SCANCODE_F10, 68},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69},
    {SDL_SCANCODE_SCROLLLOCK, 70},
    {SDL_SCANCODE_KP_7, 71},
    {SDL_SCANCODE_KP_8, 72},
    {SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_KP_MINUS, 74},
    {SDL_SCANCODE_KP_4, 75},
    {SDL_SCANCODE_KP_5, 76},
    {SDL_SCANCODE_KP_6, 77},
    {SDL_SCANCODE_KP_PLUS, 78},
    {SDL_SCANCODE_KP_1, 79},
    {SDL_SCANCODE_KP_2, 80},
    {SDL_SCANCODE_KP_3, 81},
    {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_KP_PERIOD, 83},
    {SDL_SCANCODE_NONUSBACKSLASH, 86},
    {SDL_SCANCODE_F11, 87},
    {SDL_SCANCODE_F12, 88},
    {SDL_SCANCODE_KP_ENTER, 156},
    {SDL_SCANCODE_RCTRL, 157},
    {SDL_SCANCODE_KP_DIVIDE, 181},
    {SDL_SCANCODE_PRINTSCREEN, 183},
    {SDL_SCANCODE_RALT, 184},
    {SDL_SCANCODE_PAUSE, 197},
    {SDL_SCANCODE_HOME, 199},
    {SDL_SCANCODE_UP, 200},
    {SDL_SCANCODE_PAGEUP, 201},
    {SDL_SCANCODE_LEFT, 203},
    {SDL_SCANCODE_RIGHT, 205},
    {SDL_SCANCODE_END, 207},
    {SDL_SCANCODE_DOWN, 208},
    {SDL_SCANCODE_PAGEDOWN, 209},
    {SDL_SCANCODE_INSERT, 210},
    {SDL_SCANCODE_DELETE, 211},
    {SDL_SCANCODE_LGUI, 219},
    {SDL_SCANCODE_RGUI, 220},
    {SDL_SCANCODE_APPLICATION, 221},
};

// Unlike scan codes, virtual-key codes repeat: both Enter keys give 13 and both Shift keys 16, so
// a code does not lead back to one key.
struct VirtualPair {
    SDL_Scancode sdl;
    int keyCode; // the virtual-key code the game's key events carry
};

// Virtual-key codes of the keys that are not letters or digits (those take their upper-case
// character as code, following the keyboard layout).
constexpr VirtualPair kVirtualKeys[] = {
    {SDL_SCANCODE_BACKSPACE, 8},      {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_RETURN, 13},        {SDL_SCANCODE_KP_ENTER, 13},
    {SDL_SCANCODE_LSHIFT, 16},        {SDL_SCANCODE_RSHIFT, 16},
    {SDL_SCANCODE_LCTRL, 17},         {SDL_SCANCODE_RCTRL, 17},
    {SDL_SCANCODE_LALT, 18},          {SDL_SCANCODE_RALT, 18},
    {SDL_SCANCODE_PAUSE, 19},         {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_ESCAPE, 27},        {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_PAGEUP, 33},        {SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_END, 35},           {SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_LEFT, 37},          {SDL_SCANCODE_UP, 38},
    {SDL_SCANCODE_RIGHT, 39},         {SDL_SCANCODE_DOWN, 40},
    {SDL_SCANCODE_PRINTSCREEN, 44},   {SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_DELETE, 46},        {SDL_SCANCODE_LGUI, 91},
    {SDL_SCANCODE_RGUI, 92},          {SDL_SCANCODE_APPLICATION, 93},
    {SDL_SCANCODE_KP_0, 96},          {SDL_SCANCODE_KP_1, 97},
    {SDL_SCANCODE_KP_2, 98},          {SDL_SCANCODE_KP_3, 99},
    {SDL_SCANCODE_KP_4, 100},         {SDL_SCANCODE_KP_5, 101},
    {SDL_SCANCODE_KP_6, 102},         {SDL_SCANCODE_KP_7, 103},
    {SDL_SCANCODE_KP_8, 104},         {SDL_SCANCODE_KP_9, 105},
    {SDL_SCANCODE_KP_MULTIPLY, 106},  {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_MINUS, 109},     {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_KP_DIVIDE, 111},    {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_SCROLLLOCK, 145},   {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_EQUALS, 187},       {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_MINUS, 189},        {SDL_SCANCODE_PERIOD, 190},
    {SDL_SCANCODE_SLASH, 191},        {SDL_SCANCODE_GRAVE, 192},
    {SDL_SCANCODE_LEFTBRACKET, 219},  {SDL_SCANCODE_BACKSLASH, 220},
    {SDL_SCANCODE_RIGHTBRACKET, 221}, {SDL_SCANCODE_APOSTROPHE, 222},
};

} // namespace

// Goes by the key's position, so the layout has no effect: the key in SDL's Q position gives 16
// whatever letter it types.
int PcScanCodeFromSdl(int sdlScancode) {
    for (auto [sdl, pc] : kScanCodes)
        if (sdl == sdlScancode) return pc;
    return 0;
}

// Tries the key code, which follows the layout, before the position. On an AZERTY keyboard the key
// in SDL's Q position types 'a' and gives 65, while its scan code stays 16.
int VirtualKeyFromSdl(int sdlKeycode, int sdlScancode) {
    // Must come before the table: on a Dvorak layout the key in the semicolon position types 's'
    // and has to give 83, not 186.
    if (sdlKeycode >= 'a' && sdlKeycode <= 'z') return sdlKeycode - 'a' + 'A';
    // Keypad digits have SDL key codes outside this range, so keypad 1 goes on to the table and
    // gives 97, where '1' gives 49.
    if (sdlKeycode >= '0' && sdlKeycode <= '9') return sdlKeycode;
    // SDL numbers F1 to F12 consecutively, so the offset is enough: F6 gives 112 + 5 = 117, which
    // is kKeyF6.
    if (sdlScancode >= SDL_SCANCODE_F1 && sdlScancode <= SDL_SCANCODE_F12)
        return 112 + (sdlScancode - SDL_SCANCODE_F1);
    for (auto [sdl, keyCode] : kVirtualKeys)
        if (sdl == sdlScancode) return keyCode;
    return 0;
}

// A name unknown to SDL gives nullopt, but a known key that the tables lack still gives a result:
// "F13" yields 0 for both codes.
std::optional<KeyCodes> KeyCodesFromName(std::string_view name) {
    // These look-ups are plain tables: they need no SDL initialisation.
    std::string text(name);
    // SDL wants a null-terminated string, which a string_view need not be, hence the copy.
    SDL_Scancode scancode = SDL_GetScancodeFromName(text.c_str());
    if (scancode == SDL_SCANCODE_UNKNOWN) return std::nullopt;
    // Needed beside the scan code because letters and digits are recognised by key code alone: "A"
    // gives 'a', hence 65, with scan code 30.
    SDL_Keycode keycode = SDL_GetKeyFromName(text.c_str());
    return KeyCodes{VirtualKeyFromSdl(keycode, scancode), PcScanCodeFromSdl(scancode)};
}

// Searches by scan code, which picks out a single row, and leaves the virtual-key code to the
// check below.
std::string KeyNameFromCodes(KeyCodes codes) {
    if (codes.ScanCode == 0) return "";
    for (auto [sdl, pc] : kScanCodes) {
        if (pc != codes.ScanCode) continue;
        std::string name = SDL_GetScancodeName(sdl);
        // Rejects a name that would read back as another key: 65 with scan code 16 finds "Q",
        // which reads back as 81 with 16, so the result is empty.
        auto back = KeyCodesFromName(name);
        if (!name.empty() && back && back->VirtualKey == codes.VirtualKey &&
            back->ScanCode == codes.ScanCode)
            return name;
    }
    return "";
}

} // namespace zelk
