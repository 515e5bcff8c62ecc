#include "platform/press_latch.h"

#include <algorithm>

namespace zelk {

void PressLatch::Event(bool down) {
    bool last = count_ > 0 ? pending_[static_cast<size_t>(count_ - 1)] : shown_;
    if (down == last || count_ == kMaxPending) return;
    pending_[static_cast<size_t>(count_++)] = down;
}

bool PressLatch::Poll(bool downNow) {
    if (count_ == 0) return shown_ = downNow;
    shown_ = pending_[0];
    std::copy(pending_.begin() + 1, pending_.begin() + count_, pending_.begin());
    --count_;
    return shown_;
}

} // namespace zelk
