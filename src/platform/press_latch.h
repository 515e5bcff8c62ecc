#pragma once
#include <array>
#include <cstdint>

namespace zelk {

// One button or key between two polls of the devices. The window reports each press and
// release as it happens, but the game looks at the devices once per frame: a press released
// before the next poll would never be seen. The latch keeps the changes that no poll has shown
// yet and shows them one poll each, so a short click is seen as a click held for one frame,
// and a release followed by a new press within one frame is seen as two clicks. A change may
// carry the place where it happened (the pointer's, for a mouse button).
// Where a press or release happened.
struct PressPlace {
    int32_t X = 0, Y = 0;
};

class PressLatch {
  public:
    using Place = PressPlace;

    // A press (`down`) or release reported by the window, at `where`.
    void Event(bool down, Place where = {});
    // What this poll shows: the oldest change no poll has shown, or `downNow`, the device's
    // state at the moment, when every change has been shown.
    bool Poll(bool downNow);
    // Whether the last poll showed a change of Event, and where it happened.
    bool ShowedEvent() const { return showedEvent_; }
    Place ShownPlace() const { return shownPlace_; }

  private:
    static constexpr int kMaxPending = 8; // a burst beyond this is shown as the device is now
    struct Change {
        bool Down = false;
        Place Where;
    };
    bool shown_ = false;
    bool showedEvent_ = false;
    Place shownPlace_;
    std::array<Change, kMaxPending> pending_{};
    int count_ = 0;
};

} // namespace zelk
