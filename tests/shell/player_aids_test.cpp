// The player's aids beyond the original game (game speed, pause, control groups): a replay of
// the loop's fixture level through the main loop, compared by state digest.
#include "interface/command_list.h"
#include "loop_fixture.h"
#include "shell/launch_options.h"
#include "world/state_digest.h"

#include <fstream>
#include <map>
#include <sstream>

using namespace zelk;
using test_support::LoopTest;
namespace fs = std::filesystem;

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
        a.AnimPhase = ElementPhase::Rising;
        a.AnimFrame = 1;
        ElementRecord& w = f.eElements[static_cast<size_t>(water)];
        FillFromCatalogue(w, kWater);
        w.X = 700;
        w.Y = 680;
        w.AnimPhase = ElementPhase::Rising;
        w.AnimFrame = 1;
        f.BattleJoined = true;
        std::vector<ScriptEvent> script;
        ASSERT_EQ(ParseInputScript(kScript, "replay", script), std::nullopt);
        g.Script = script;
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

namespace {

TEST(CommandList, ReadmesTableIsTheListAndHelpNamesEveryCommand) {
    std::ifstream in(ZELK_SOURCE_DIR "/README.md");
    ASSERT_TRUE(in);
    std::stringstream readme;
    readme << in.rdbuf();
    const std::string text = readme.str();
    const size_t start = text.find("| control | what it does |");
    ASSERT_NE(start, std::string::npos);
    size_t end = start;
    while (end < text.size() && text[end] == '|')
        end = text.find('\n', end) + 1;
    EXPECT_EQ(text.substr(start, end - start), CommandTableMarkdown())
        << "README's table and the game's list of commands (interface/command_list.cpp) differ";
    const std::string help = LaunchHelp();
    for (const Command& c : Commands()) {
        const size_t at = help.find(std::string("  ") + c.Control);
        ASSERT_NE(at, std::string::npos) << c.Control;
        EXPECT_NE(help.find(c.Action, at), std::string::npos) << c.Action;
    }
}

} // namespace

namespace {

class AidKeys : public LoopTest {
  protected:
    // Presses a key (its code) and runs the frame that handles it.
    void Press(int code) {
        Key(code);
        RunFrame(g);
    }
};

TEST_F(AidKeys, PauseAndTheListHoldTheBattleAndLetOnlyTheirKeysAndEscF6F7F12Through) {
    StartBattle();
    RunFrame(g);
    Form1& f = g.Form;
    Press('P');
    EXPECT_TRUE(f.Paused);
    Press(kKeyC); // the debug switch waits with the battle
    Press(kKeySpace);
    Press('1');
    EXPECT_FALSE(f.DebugOn);
    EXPECT_TRUE(f.PanelVisible);
    Press(kKeyEscape); // the menu opens over the paused battle and closes again
    EXPECT_TRUE(f.MenuOn);
    Press(kKeyEscape);
    EXPECT_FALSE(f.MenuOn);
    EXPECT_TRUE(f.Paused);
    Press(kKeyF12);
    Press('P');
    EXPECT_FALSE(f.Paused);

    Press(112); // F1
    EXPECT_TRUE(f.HelpShown);
    const std::string held = StateDigest(f);
    for (int i = 0; i < 20; ++i)
        RunFrame(g);
    EXPECT_EQ(StateDigest(f), held);
    EXPECT_NE(std::find(text.texts.begin(), text.texts.end(), "F1 or Esc closes this list"),
              text.texts.end());
    Press('P'); // P does not pause under the list
    EXPECT_FALSE(f.Paused);
    Press(kKeyEscape); // Esc closes the list, not opening the menu
    EXPECT_FALSE(f.HelpShown);
    EXPECT_FALSE(f.MenuOn);
    Press(112);
    Press(112);
    EXPECT_FALSE(f.HelpShown);
    Press(kKeyC); // and the keys act again
    EXPECT_TRUE(f.DebugOn);
}

TEST_F(AidKeys, PlusAndMinusStepTheSpeedWithinItsRangeAndKeepIt) {
    g.PreferencesFile = dir / kPreferencesFile;
    StartBattle();
    const struct {
        int key, speed;
    } steps[] = {{187, 150}, {107, 200}, {187, 200}, {189, 150}, {109, 100},
                 {189, 75},  {109, 50},  {109, 50},  {107, 75}};
    for (auto s : steps) {
        Press(s.key);
        EXPECT_EQ(g.Prefs.GameSpeed, s.speed) << s.key;
        EXPECT_EQ(LoadPreferences(g.PreferencesFile).Prefs.GameSpeed, s.speed);
    }
    // The cue shows the new speed for a moment.
    EXPECT_NE(std::find(text.texts.begin(), text.texts.end(), "Speed 75%"), text.texts.end());
    const uint32_t start = clockPtr->Millis();
    RunFrame(g);
    EXPECT_EQ(clockPtr->Millis() - start, 80u);
}

TEST_F(AidKeys, CtrlAndANumberStoreTheSelectionTheNumberBringsItBackAndTwiceLooksAtIt) {
    StartBattle();
    Form1& f = g.Form;
    for (Rect& size : f.ElementSize)
        size = Rect{0, 0, 40, 40};
    for (Integer x : {1300, 1360}) {
        const int slot = TakeElementSlot(f, kPlayerSide);
        ElementRecord& e = f.oElements[static_cast<size_t>(slot)];
        FillFromCatalogue(e, kFire);
        e.X = x;
        e.Y = 1400;
        e.AnimPhase = ElementPhase::Rising;
    }
    f.oGroup = {0, 1, 2};
    f.oGroupSelected = f.SelectionActive = true;
    g.Feed.Keys[29] = 128; // left Ctrl
    RunFrame(g);
    Press('3');
    g.Feed.Keys[29] = 0;
    RunFrame(g);
    EXPECT_EQ(f.ControlGroups[3][1], 1);
    EXPECT_EQ(f.ControlGroups[3][2], 2);
    f.oGroup = {};
    f.SelectionActive = f.oGroupSelected = false;
    const Rect view = f.ViewRect;
    Press('3');
    EXPECT_TRUE(f.SelectionActive);
    EXPECT_EQ(f.oGroup[2], 2);
    EXPECT_EQ(f.ViewRect, view);
    Press('3'); // again within half a second: the view goes to the group
    EXPECT_EQ(f.ViewRect, (Rect{700, 900, 1500, 1500}));
    f.ViewRect = view;
    for (int i = 0; i < 8; ++i)
        RunFrame(g);
    Press('3');
    Press('3'); // a pair again, after a pause of more than half a second
    EXPECT_EQ(f.ViewRect, (Rect{700, 900, 1500, 1500}));
    f.ViewRect = view;
    Press('3');
    for (int i = 0; i < 8; ++i)
        RunFrame(g);
    Press('3'); // 540 ms after the first: not a double press
    EXPECT_EQ(f.ViewRect, view);
}

} // namespace

namespace {

class OptionsVolume : public LoopTest {
  protected:
    void Click(Long x, Long y) {
        g.Feed.PointerX = x;
        g.Feed.PointerY = y;
        g.Feed.Buttons[0] = 128;
        RunFrame(g);
        g.Feed.Buttons[0] = 0;
        RunFrame(g);
    }
    void OpenOptions() {
        StartBattle();
        RunFrame(g);
        Key(kKeyEscape);
        RunFrame(g);
        ASSERT_TRUE(g.Form.MenuOn);
        Click(300, 360); // Options
        ASSERT_EQ(g.Form.MenuPage, MenuScreenPage::Options);
    }
};

TEST_F(OptionsVolume, AVolumeButtonIsHeardAtOnceAndOkStoresTheVolumes) {
    g.Audio = std::make_unique<test_support::RecordingAudio>();
    auto& device = static_cast<test_support::RecordingAudio&>(*g.Audio);
    g.PreferencesFile = dir / kPreferencesFile;
    OpenOptions();
    Click(40, 238);  // music down
    Click(40, 238);  // and again
    Click(135, 310); // effects up: already full
    Click(40, 308);  // effects down
    EXPECT_EQ(g.Prefs.MusicVolume, 80);
    EXPECT_EQ(g.Prefs.EffectsVolume, 90);
    const std::vector<std::string> heard(device.calls.end() - 4, device.calls.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"volumes 90 100", "volumes 80 100", "volumes 80 100",
                                               "volumes 80 90"}));
    EXPECT_FALSE(fs::exists(g.PreferencesFile)); // not stored before OK
    Click(340, 420);                             // OK
    EXPECT_EQ(g.Form.MenuPage, MenuScreenPage::Main);
    const Preferences stored = LoadPreferences(g.PreferencesFile).Prefs;
    EXPECT_EQ(stored.MusicVolume, 80);
    EXPECT_EQ(stored.EffectsVolume, 90);
}

TEST_F(OptionsVolume, VolumesLeftWithEscStayInEffectWithoutBeingStored) {
    g.PreferencesFile = dir / kPreferencesFile;
    OpenOptions();
    Click(40, 238);
    Key(kKeyEscape);
    RunFrame(g);
    EXPECT_TRUE(g.Form.BattleOn);
    EXPECT_EQ(g.Prefs.MusicVolume, 90);
    Key(187); // a speed change stores the speed, not the volume left unstored
    RunFrame(g);
    const Preferences stored = LoadPreferences(g.PreferencesFile).Prefs;
    EXPECT_EQ(stored.GameSpeed, 150);
    EXPECT_EQ(stored.MusicVolume, 100);
}

} // namespace

namespace {

// The readout is written beside the mana meter, on by default; off, or with the panel hidden,
// the frame writes nothing more than the original's.
TEST_F(AidKeys, TheManaReadoutIsOnByDefaultAndOffWritesNothing) {
    EXPECT_TRUE(g.Prefs.ManaReadout);
    StartBattle();
    RunFrame(g); // the messages' box is up from here on
    g.Form.oMana = 1234.6f;
    g.Form.oManaCap = 14000;
    const std::string readout = "1234 / 14000";
    auto frameTexts = [&](bool on, bool panel) {
        g.Prefs.ManaReadout = on;
        g.Form.PanelVisible = panel;
        text.texts.clear();
        RunFrame(g);
        return text.texts;
    };
    std::vector<std::string> on = frameTexts(true, true);
    const std::vector<std::string> off = frameTexts(false, true);
    ASSERT_EQ(std::count(on.begin(), on.end(), readout), 1);
    on.erase(std::find(on.begin(), on.end(), readout));
    EXPECT_EQ(on, off); // the readout is all it adds
    const std::vector<std::string> hidden = frameTexts(true, false);
    EXPECT_EQ(std::count(hidden.begin(), hidden.end(), readout), 0);
}

} // namespace
