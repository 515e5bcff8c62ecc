/*
 * Gives the game real time from the steady clock, or a virtual time that waiting moves, both as
 * 32-bit milliseconds compared by signed difference.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace zelk {

uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

namespace {
int64_t SteadyNanos() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

RealClock::RealClock() : start_ns_(SteadyNanos()) {}

uint32_t RealClock::Millis() {
    return static_cast<uint32_t>((SteadyNanos() - start_ns_) / 1000000);
}

void RealClock::WaitUntil(uint32_t deadline) {
    // Signed difference so that the comparison survives the counter wrapping.
    auto remaining = [&] { return static_cast<int32_t>(deadline - Millis()); };
    // With 16 ms left this sleeps for 15 and the loop below yields through the last one, since a
    // sleep may overrun.
    if (remaining() > 1) {
        std::this_thread::sleep_for(std::chrono::milliseconds(remaining() - 1));
    }
    while (remaining() > 0) {
        std::this_thread::yield();
    }
}

void VirtualClock::WaitUntil(uint32_t deadline) {
    // A deadline already passed leaves the time alone, so waiting never turns it back.
    if (static_cast<int32_t>(deadline - now_) > 0) now_ = deadline;
}

} // namespace zelk
