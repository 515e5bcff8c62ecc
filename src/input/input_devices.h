#pragma once
#include "world/input_state.h"

#include <array>
#include <cstdint>
#include <string>

namespace zelk {

// Scan codes of the keys the game reads from the keyboard state.
constexpr int kScanLeftShift = 42;
constexpr int kScanRightShift = 54;

// What the mouse and keyboard devices report at this moment: the pointer in game pixels, one
// byte per button (128 down, 0 up) and one per PC scan code. The platform window fills it
// each frame, or an input script does; until then the pointer rests mid-screen.
struct DeviceFeed {
    Long PointerX = 400, PointerY = 300;
    std::array<uint8_t, 4> Buttons{};
    std::array<uint8_t, 256> Keys{};
};

// The name of a key by its scan code ("1".."0", the letters, "SHIFT"); empty for the others.
std::string KeyName(int scanCode);
// The name of the held key with the highest scan code, by the last keyboard read.
std::string HeldKeyName(const InputState& input);

// Copies the pointer position into CursorPoint and MouseX, MouseY.
void UpdateMouseCoors(InputState& input, const DeviceFeed& feed);
// Reads the mouse buttons into MouseState.
void ReadMouse(InputState& input, const DeviceFeed& feed);
// Reads the keyboard into KeyState.
void ReadKeyboard(InputState& input, const DeviceFeed& feed);

} // namespace zelk
