#pragma once
#include "world/types.h"

#include <array>
#include <cstdint>

namespace zelk {

// The mouse device's state: movement along x, y and the wheel, then one byte per button
// (0 left, 1 right), 128 while the button is down and 0 while it is up.
struct MouseDeviceState {
    Long lX = 0, lY = 0, lZ = 0;
    std::array<uint8_t, 4> rgbButtons{};

    bool operator==(const MouseDeviceState&) const = default;
};

// The pointer and the device state buffers, refreshed once per frame.
struct InputState {
    Long CursorPointX = 0, CursorPointY = 0;
    Integer MouseX = 0, MouseY = 0;
    MouseDeviceState MouseState;
    std::array<uint8_t, 256> KeyState{}; // by PC scan code, non-zero while the key is down

    // The left button's latches: MouseReady once the button has been seen up, so the next
    // press counts; MouseHeld while a counted press is held; MouseClicked for the one frame
    // after a counted press is released.
    bool MouseReady = false;
    bool MouseHeld = false;
    bool MouseClicked = false;

    bool operator==(const InputState&) const = default;
};

} // namespace zelk
