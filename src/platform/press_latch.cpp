/*
 * Queues the button changes reported between polls and replays them in order, one per poll.
 */
#include "platform/press_latch.h"

#include <algorithm>

namespace zelk {

void PressLatch::Event(bool down, Place where) {
    // Compares with the newest queued change, so queued changes alternate between press and
    // release.
    bool last = count_ > 0 ? pending_[static_cast<size_t>(count_ - 1)].Down : shown_;
    if (down == last || count_ == kMaxPending) return;
    pending_[static_cast<size_t>(count_++)] = {down, where};
}

bool PressLatch::Poll(bool downNow) {
    showedEvent_ = count_ > 0;
    if (!showedEvent_) return shown_ = downNow;
    shown_ = pending_[0].Down;
    shownPlace_ = pending_[0].Where;
    std::copy(pending_.begin() + 1, pending_.begin() + count_, pending_.begin());
    --count_;
    return shown_;
}

} // namespace zelk
