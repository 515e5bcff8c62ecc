#pragma once
#include "world/types.h"

namespace zelk {

// Which frame of its picture strip a menu button shows (drawn as frame Stored + 1): Normal, or
// Highlighted while the pointer is over it. An option's toggle is Highlighted while its option
// is on, which is the number the settings file keeps for it (1 on, 0 off).
enum class ButtonLook : Integer {
    Normal = 0,
    Highlighted = 1,
};

} // namespace zelk
