#pragma once
#include "world/types.h"

namespace zelk {

// The computer's planning state between its turns.
struct OpponentState {
    Integer eGuardStone = 0;
};

} // namespace zelk
