#pragma once
#include <array>
#include <cstdint>

namespace zelk {

// What the mouse and keyboard report at this moment: the pointer in game pixels, one byte per
// button (0 left, 1 right, 2 middle, 3 first extra; 128 down, 0 up) and one per PC scan code.
// Filled once per frame, by the window or by an input script; until then the pointer rests
// mid-screen.
struct DeviceFeed {
    int32_t PointerX = 400, PointerY = 300;
    std::array<uint8_t, 4> Buttons{};
    std::array<uint8_t, 256> Keys{};

    bool operator==(const DeviceFeed&) const = default;
};

// A key or character event, from the window or from an input script.
struct KeyEvent {
    enum Kind { KeyDown, KeyUp, Char } Type = KeyDown;
    int Code = 0;     // KeyDown, KeyUp: the virtual-key code; Char: the character
    int ScanCode = 0; // KeyDown, KeyUp: the PC scan code (0 when the tables have none)

    bool operator==(const KeyEvent&) const = default;
};

} // namespace zelk
