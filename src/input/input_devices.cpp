/*
 * Copies one reading of the device feed into the input state and names keys from it. HeldKeyName
 * depends on ReadKeyboard having filled KeyState first.
 */
#include "input/input_devices.h"

#include <string_view>

namespace zelk {

std::string KeyName(int scanCode) {
    auto from = [&](int first, std::string_view names) {
        // The rows follow the scan codes, so code 32 less 30 picks index 2 of the middle row, D.
        return std::string(1, names[static_cast<size_t>(scanCode - first)]);
    };
    if (scanCode >= 2 && scanCode <= 11) return from(2, "1234567890");
    if (scanCode >= 16 && scanCode <= 25) return from(16, "QWERTYUIOP");
    if (scanCode >= 30 && scanCode <= 38) return from(30, "ASDFGHJKL");
    if (scanCode == kScanLeftShift || scanCode == kScanRightShift) return "SHIFT";
    if (scanCode >= 44 && scanCode <= 50) return from(44, "ZXCVBNM");
    return "";
}

std::string HeldKeyName(const InputState& input) {
    std::string result;
    // A later code overwrites an earlier one, so a held key without a name clears the result of
    // those below it.
    for (int code = 0; code < 256; ++code)
        if (input.KeyState[static_cast<size_t>(code)] != 0) result = KeyName(code);
    return result;
}

void UpdateMouseCoors(InputState& input, const DeviceFeed& feed) {
    input.CursorPointX = feed.PointerX;
    input.CursorPointY = feed.PointerY;
    input.MouseX = static_cast<Integer>(input.CursorPointX);
    input.MouseY = static_cast<Integer>(input.CursorPointY);
}

void ReadMouse(InputState& input, const DeviceFeed& feed) {
    input.MouseState.rgbButtons = feed.Buttons;
}

void ReadKeyboard(InputState& input, const DeviceFeed& feed) {
    input.KeyState = feed.Keys;
}

} // namespace zelk
