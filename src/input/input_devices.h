#pragma once
#include "platform/devices.h"
#include "platform/keyboard_codes.h"
#include "world/input_state.h"

#include <array>
#include <cstdint>
#include <string>

namespace zelk {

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
