#pragma once
#include <cstdint>

namespace zelk {

// A seed taken from the clock, for runs that are not asked to be reproducible.
uint64_t ClockSeed();

// The millisecond clock the game paces its frames and timers by.
class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start; wraps like a 32-bit tick counter.
    virtual uint32_t Millis() = 0;
    // Returns once Millis() has reached `deadline` (computed as Millis() + n).
    virtual void WaitUntil(uint32_t deadline) = 0;
};

// Wall-clock time. Waits by sleeping until about a millisecond before the deadline and
// polling for the rest, so that a frame's wait does not keep a core busy.
class RealClock final : public Clock {
  public:
    RealClock();
    uint32_t Millis() override;
    void WaitUntil(uint32_t deadline) override;

  private:
    int64_t start_ns_;
};

// A clock that moves only when told to: waiting jumps straight to the deadline. Tests and
// tools run thousands of frames a second on it with the same timing as real play.
class VirtualClock final : public Clock {
  public:
    explicit VirtualClock(uint32_t start = 0) : now_(start) {}
    uint32_t Millis() override { return now_; }
    void WaitUntil(uint32_t deadline) override;
    void Advance(uint32_t ms) { now_ += ms; }

  private:
    uint32_t now_;
};

} // namespace zelk
