// The recorded clock and the replayed one: every reading a frame took comes back in the same
// frame, in the same order, also when the replayed frame asks more or less often.
#include "shell/replay_session.h"

#include <gtest/gtest.h>

using namespace zelk;

namespace {

// A clock whose readings follow a list.
class ListClock final : public Clock {
  public:
    explicit ListClock(std::vector<uint32_t> readings) : readings_(std::move(readings)) {}
    uint32_t Millis() override { return readings_.at(next_++); }
    void WaitUntil(uint32_t) override {}

  private:
    std::vector<uint32_t> readings_;
    size_t next_ = 0;
};

TEST(ReplayClock, GivesEachFrameTheReadingsItsRecordingTook) {
    // Frame by frame, the readings of a recorded run (a film in frame 3 reads often).
    const std::vector<std::vector<uint32_t>> frames = {
        {5, 5}, {65, 66, 66}, {126, 127, 140, 190, 250}, {311, 311}, {372, 372}, {4000, 4000}};
    std::vector<uint32_t> all;
    for (const auto& f : frames)
        all.insert(all.end(), f.begin(), f.end());
    RecordingClock recording(std::make_unique<ListClock>(all));
    Replay replay;
    uint32_t last = 0;
    std::vector<uint32_t> lastSteps;
    for (size_t n = 0; n < frames.size(); ++n) {
        for (size_t i = 0; i < frames[n].size(); ++i)
            EXPECT_EQ(recording.Millis(), frames[n][i]);
        // A line only when the steps change, as the recorder writes them.
        std::vector<uint32_t> steps = ClockSteps(recording.Readings(), last);
        recording.Readings().clear();
        if (steps != lastSteps) replay.Clock.emplace_back(static_cast<uint32_t>(n + 1), steps);
        lastSteps = steps;
    }
    EXPECT_LT(replay.Clock.size(), frames.size()); // frame 5 repeats frame 4: no line

    uint32_t frame = 0;
    ReplayClock clock(replay, frame);
    clock.Speed = 0;
    for (size_t n = 0; n < frames.size(); ++n) {
        frame = static_cast<uint32_t>(n + 1);
        for (uint32_t expected : frames[n])
            EXPECT_EQ(clock.Millis(), expected) << "frame " << frame;
        // Asked once more than recorded: the frame's last reading again.
        EXPECT_EQ(clock.Millis(), frames[n].back()) << "frame " << frame;
    }
}

TEST(ReplayClock, AFrameThatReadsLessStaysInStepWithTheNext) {
    Replay replay;
    replay.Clock = {{1, {60, 0, 40}}, {2, {60}}};
    uint32_t frame = 1;
    ReplayClock clock(replay, frame);
    clock.Speed = 0;
    EXPECT_EQ(clock.Millis(), 60u); // the recorded frame read 60, 60, 100; this one only once
    frame = 2;
    EXPECT_EQ(clock.Millis(), 160u);
    frame = 3;
    EXPECT_EQ(clock.Millis(), 220u);
}

} // namespace
