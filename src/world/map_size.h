#pragma once
#include "world/types.h"

namespace zelk {

// The battle map is kMapSize x kMapSize map pixels, whatever the size of its loaded picture;
// the view shows a kViewWidth x kViewHeight part of it (the whole screen).
constexpr Long kMapSize = 1500;
constexpr Long kViewWidth = 800;
constexpr Long kViewHeight = 600;

} // namespace zelk
