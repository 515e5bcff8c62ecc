#include "platform/press_latch.h"

#include <gtest/gtest.h>
#include <string>

using namespace zelk;

namespace {

// Runs a history on a latch: 'D' a press and 'U' a release reported by the window, '_' and
// '#' a poll while the device is up or down at that moment. Gives what the polls show, '_'
// up and '#' down.
std::string Shown(const std::string& history) {
    PressLatch latch;
    std::string shown;
    for (char c : history) {
        if (c == 'D' || c == 'U') latch.Event(c == 'D');
        if (c == '_' || c == '#') shown += latch.Poll(c == '#') ? '#' : '_';
    }
    return shown;
}

TEST(PressLatch, EveryPressAndReleaseIsShownByOnePollInTheOrderTheyCame) {
    struct {
        const char* history;
        const char* shown;
    } cases[] = {
        {"___", "___"},         // nothing happens
        {"_D#U_", "_#_"},       // a click longer than a frame: as the device is
        {"_D###U__", "_###__"}, // held for several frames
        {"_DU__", "_#_"},       // a click within one frame: held for one
        {"_DU__DU__", "_#_#_"}, // two short clicks, one frame apart
        {"_DUDU____", "_#_#_"}, // a double click within one frame: two clicks
        {"_D#UD#U__", "_#_#_"}, // released and pressed again within a frame
        {"_D#UD###", "_#_##"},  // ... and then held
        {"DDDUUU____", "#___"}, // repeated reports of the same change count once
        {"#_", "#_"},           // a press the window never reported: as the device is
        {"DUDUDUDUDUDU_________", "#_#_#_#__"}, // a burst beyond the latch's capacity
    };
    for (auto c : cases)
        EXPECT_EQ(Shown(c.history), c.shown) << c.history;
}

TEST(PressLatch, AChangeIsShownWithThePlaceWhereItHappened) {
    PressLatch latch;
    latch.Event(true, {10, 20});
    latch.Event(false, {30, 40});
    EXPECT_TRUE(latch.Poll(false));
    EXPECT_TRUE(latch.ShowedEvent());
    EXPECT_EQ(latch.ShownPlace().X, 10);
    EXPECT_EQ(latch.ShownPlace().Y, 20);
    EXPECT_FALSE(latch.Poll(false));
    EXPECT_EQ(latch.ShownPlace().X, 30);
    EXPECT_EQ(latch.ShownPlace().Y, 40);
    EXPECT_FALSE(latch.Poll(false)); // nothing new: the device as it is, at no event's place
    EXPECT_FALSE(latch.ShowedEvent());
}

} // namespace
