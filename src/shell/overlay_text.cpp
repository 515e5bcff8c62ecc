/*
 * Dims a rectangle of a surface in place, clipped to its bounds.
 */
#include "shell/overlay_text.h"

#include <algorithm>

namespace zelk {

void DarkenArea(Surface& s, Long left, Long top, Long right, Long bottom) {
    for (Long y = std::max<Long>(top, 0); y < std::min<Long>(bottom, s.Height()); ++y)
        for (Long x = std::max<Long>(left, 0); x < std::min<Long>(right, s.Width()); ++x) {
            uint16_t& p = s.Data()[static_cast<size_t>(y) * s.Width() + x];
            // The mask drops bits shifted in from the neighbouring colour: 0xFFFF becomes 0x39E7.
            p = static_cast<uint16_t>((p >> 2) & 0x39E7);
        }
}

} // namespace zelk
