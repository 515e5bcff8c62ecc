#pragma once
#include <cstdint>

namespace zelk {

// The clock of the rules' timers (the time limit, the messages, the music playlist, the
// manastone cool-down): the frame clock's time scaled to the normal speed, so that a frame
// is worth the same time at every game speed, and standing still while the battle is
// paused. At the normal speed and unpaused it reads exactly as the frame clock.
class RulesClock {
  public:
    // The time now, from the frame clock's `real`, frames of `frameLength` ms being worth
    // `normalLength` ms each; `held` keeps the time where it was.
    uint32_t Read(uint32_t real, int frameLength, int normalLength, bool held) {
        if (!started_) {
            started_ = true;
            last_ = now_ = real;
            return now_;
        }
        const uint64_t elapsed = static_cast<uint32_t>(real - last_);
        last_ = real;
        if (held) return now_;
        const uint64_t scaled = elapsed * static_cast<uint64_t>(normalLength) + rest_;
        now_ += static_cast<uint32_t>(scaled / static_cast<uint64_t>(frameLength));
        rest_ = scaled % static_cast<uint64_t>(frameLength);
        return now_;
    }

  private:
    bool started_ = false;
    uint32_t last_ = 0, now_ = 0;
    uint64_t rest_ = 0;
};

} // namespace zelk
