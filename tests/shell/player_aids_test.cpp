// The player's aids beyond the original game (game speed, pause, control groups): a replay of
// the loop's fixture level through the main loop, compared by state digest.
#include "loop_fixture.h"
#include "world/state_digest.h"

#include <fstream>
#include <map>
#include <sstream>

using namespace zelk;
using test_support::LoopTest;

namespace {

std::map<std::string, std::string> DigestLines(const std::string& digest) {
    std::map<std::string, std::string> lines;
    std::istringstream in(digest);
    std::string line;
    while (std::getline(in, line)) {
        const size_t eq = line.find(" = ");
        if (eq != std::string::npos) lines[line.substr(0, eq)] = line.substr(eq + 3);
    }
    return lines;
}

// A battle of the fixture level with a timed objective, an element of each side and a
// scripted player who selects the lava element, sends it off and brings it back.
class ReplayTest : public LoopTest {
  protected:
    void StartReplay() {
        g.Form.ObjTimeLimit = 1;
        g.Form.ObjCitadel = 1;
        g.Form.TimeLimit = 100;
        StartBattle();
        Form1& f = g.Form;
        for (Rect& size : f.ElementSize)
            size = Rect{0, 0, 40, 40};
        const int lava = TakeElementSlot(f, kPlayerSide);
        const int water = TakeElementSlot(f, kComputerSide);
        ElementRecord& a = f.oElements[static_cast<size_t>(lava)];
        FillFromCatalogue(a, kLava);
        a.X = 500;
        a.Y = 600;
        a.AnimPhase = 1;
        a.AnimFrame = 1;
        ElementRecord& w = f.eElements[static_cast<size_t>(water)];
        FillFromCatalogue(w, kWater);
        w.X = 700;
        w.Y = 680;
        w.AnimPhase = 1;
        w.AnimFrame = 1;
        f.BattleJoined = true;
        std::string error;
        auto script = ParseInputScript(kScript, "replay", error);
        ASSERT_TRUE(script) << error;
        g.Script = *script;
    }
    // Runs the loop up to frame `last` and returns the digest at its end.
    std::string RunTo(uint32_t last) {
        while (g.FrameNumber < last)
            RunFrame(g);
        return StateDigest(g.Form);
    }
    static constexpr const char* kScript = "10 mouse 220 220\n"
                                           "12 button left down\n"
                                           "14 button left up\n"
                                           "30 mouse 500 150\n"
                                           "32 button right down\n"
                                           "34 button right up\n"
                                           "200 mouse 420 300\n"
                                           "202 button right down\n"
                                           "204 button right up\n"
                                           "400 mouse 30 300\n"
                                           "420 mouse 400 300\n";
};

// Runs the replay's digest against the one recorded before the player's aids existed: every
// line recorded then has the same value now (the aids' own lines come on top).
void ExpectRecordedLines(const std::string& digest) {
    std::ifstream in(ZELK_SHELL_TEST_DATA "/replay_defaults.digest");
    ASSERT_TRUE(in);
    std::stringstream recorded;
    recorded << in.rdbuf();
    const auto now = DigestLines(digest);
    const auto before = DigestLines(recorded.str());
    ASSERT_GT(before.size(), 5000u);
    for (const auto& [name, value] : before) {
        auto it = now.find(name);
        ASSERT_NE(it, now.end()) << name;
        EXPECT_EQ(it->second, value) << name;
    }
}

TEST_F(ReplayTest, WithTheDefaultPreferencesTheReplayEndsAsBeforeTheAids) {
    StartReplay();
    ExpectRecordedLines(RunTo(600));
}

TEST_F(ReplayTest, TwiceTheSpeedEndsInTheSameStateAfterTheSameFramesInHalfTheTime) {
    g.Prefs.GameSpeed = 200;
    StartReplay();
    const uint32_t start = clockPtr->Millis();
    const std::string digest = RunTo(600);
    ExpectRecordedLines(digest);
    EXPECT_EQ(clockPtr->Millis() - start, 599u * 30);
}

class SpeedReplay : public ReplayTest, public ::testing::WithParamInterface<int> {};

TEST_P(SpeedReplay, EndsInTheRecordedStateAfterTheSameFramesWithFramesOfItsLength) {
    g.Prefs.GameSpeed = GetParam();
    StartReplay();
    const uint32_t start = clockPtr->Millis();
    ExpectRecordedLines(RunTo(600));
    EXPECT_EQ(clockPtr->Millis() - start,
              599u * static_cast<uint32_t>(SpeedFrameLength(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(EverySpeed, SpeedReplay, ::testing::ValuesIn(kGameSpeeds));

TEST_F(ReplayTest, APauseOfFiveHundredFramesChangesNothingAndTheTimeLimitWaits) {
    StartReplay();
    g.Script.resize(6); // the player's last input comes at frame 34
    RunTo(150);
    Key('P');
    const std::string paused = RunTo(151);
    EXPECT_TRUE(g.Form.Paused);
    const Integer elapsed = g.Form.TimeElapsed;
    EXPECT_EQ(RunTo(651), paused);
    EXPECT_NE(std::find(text.texts.begin(), text.texts.end(), "Paused"), text.texts.end());
    Key('P');
    RunTo(652);
    EXPECT_FALSE(g.Form.Paused);
    EXPECT_EQ(g.Form.TimeElapsed, elapsed);
    RunTo(652 + 17);
    EXPECT_EQ(g.Form.TimeElapsed, elapsed + 1); // a second later by the rules' time
}

} // namespace
