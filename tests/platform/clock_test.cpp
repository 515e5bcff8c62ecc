/*
 * Checks that both clocks' waits reach their deadlines, and that the virtual one wraps correctly.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

using namespace zelk;

TEST(VirtualClock, WaitJumpsToTheDeadlineAndNeverBack) {
    VirtualClock clock(100);
    clock.WaitUntil(160);
    EXPECT_EQ(clock.Millis(), 160u);
    clock.WaitUntil(150); // already past
    EXPECT_EQ(clock.Millis(), 160u);
    clock.Advance(5);
    EXPECT_EQ(clock.Millis(), 165u);
}

TEST(VirtualClock, DeadlinesSurviveTheCounterWrapping) {
    VirtualClock clock(0xFFFFFFF0u);
    // 60 past 0xFFFFFFF0 wraps to 44, which is numerically smaller but still counts as later.
    clock.WaitUntil(clock.Millis() + 60);
    EXPECT_EQ(clock.Millis(), 0xFFFFFFF0u + 60u);
}

TEST(RealClock, WaitReachesTheDeadline) {
    RealClock clock;
    uint32_t deadline = clock.Millis() + 15;
    clock.WaitUntil(deadline);
    // The signed difference holds across a wrap.
    EXPECT_GE(static_cast<int32_t>(clock.Millis() - deadline), 0);
}
