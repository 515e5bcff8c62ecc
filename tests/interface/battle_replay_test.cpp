// Replays of small battles: a world built in code, a seed, an input script played through the
// mouse and keyboard reads, and the rules of the battle frame in the main loop's order; the
// state digest is read at given frames and compared with figures worked out from the rules'
// numbers (mana per pixel, blow frames, strengths).
#include "../battle/battle_fixture.h"
#include "battle/destruction.h"
#include "battle/mana.h"
#include "battle/world_step.h"
#include "input/input_devices.h"
#include "input/input_script.h"
#include "interface/check_clicks.h"
#include "interface/interface_panel.h"
#include "interface/pointing.h"
#include "shell/click_dispatch.h"
#include "world/state_digest.h"

#include <gtest/gtest.h>
#include <map>
#include <sstream>

using namespace zelk;
using namespace zelk::test_support;

namespace {

// A value the digest shows at the end of a frame.
struct Expected {
    uint32_t frame;
    std::string field;
    std::string value;
};

class Replay {
  public:
    Replay(std::unique_ptr<Form1> world, const std::string& script) : f_(std::move(world)) {
        auto error = ParseInputScript(script, "replay", events_);
        EXPECT_FALSE(error) << *error;
        InitDisplay(graphics_.Display, nullptr, nullptr);
        f_->BattleOn = f_->MapViewOn = true;
    }

    // Runs frames up to the last expected one and compares each expectation at its frame.
    void Check(const std::vector<Expected>& expected) {
        uint32_t last = 0;
        for (const Expected& e : expected)
            last = std::max(last, e.frame);
        while (frame_ < last) {
            Frame();
            const std::map<std::string, std::string> digest = Parse(StateDigest(*f_));
            for (const Expected& e : expected) {
                if (e.frame != frame_) continue;
                auto it = digest.find(e.field);
                ASSERT_NE(it, digest.end()) << e.field;
                EXPECT_EQ(it->second, e.value) << e.field << " at frame " << frame_;
            }
        }
    }

    Form1& State() { return *f_; }

  private:
    // The battle frame's rules in the main loop's order, then the input and the clicks.
    void Frame() {
        ++frame_;
        for (const ScriptEvent& e : events_) {
            if (e.Frame != frame_) continue;
            if (e.Type == ScriptEvent::Mouse) feed_.PointerX = e.X, feed_.PointerY = e.Y;
            if (e.Type == ScriptEvent::ButtonDown || e.Type == ScriptEvent::ButtonUp)
                feed_.Buttons[static_cast<size_t>(e.Value)] =
                    e.Type == ScriptEvent::ButtonDown ? 128 : 0;
            if (e.Type == ScriptEvent::KeyDown || e.Type == ScriptEvent::KeyUp)
                feed_.Keys[static_cast<size_t>(e.ScanCode)] =
                    e.Type == ScriptEvent::KeyDown ? 128 : 0;
        }
        Form1& f = *f_;
        UpdateMap(f, painter_);
        DestroyStrayElements(f);
        ManaStep(f);
        CheckMouseOver(f);
        f.ShiftHeld = HeldKeyName(f) == "SHIFT";
        if (!f.ShiftHeld) f.DragX = f.DragY = 0;
        ConstructManastones(f);
        ResetIdleKeepTargets(f);
        UpdateMouseCoors(f, feed_);
        ReadMouse(f, feed_);
        ReadKeyboard(f, feed_);
        CheckClicks(f, graphics_, files_);
        DrawPanelPresses(f, graphics_);
        CheckMouseOver(f);
    }

    static std::map<std::string, std::string> Parse(const std::string& digest) {
        std::map<std::string, std::string> lines;
        std::istringstream in(digest);
        std::string line;
        while (std::getline(in, line)) {
            const size_t eq = line.find(" = ");
            if (eq != std::string::npos) lines[line.substr(0, eq)] = line.substr(eq + 3);
        }
        return lines;
    }

    std::unique_ptr<Form1> f_;
    std::vector<ScriptEvent> events_;
    DeviceFeed feed_;
    Graphics graphics_;
    PackFiles files_;
    NoPainter painter_;
    uint32_t frame_ = 0;
};

std::string Num(long v) {
    return std::to_string(v);
}

TEST(BattleReplay, LavaBreaksWaterInNineBlowsAndKillsItWithTheTenth) {
    auto w = MakeBattleWorld();
    AddElement(*w, kPlayerSide, kLava, 300, 300);
    AddElement(*w, kComputerSide, kWater, 500, 400);
    w->eElements[1].Evasion = 0;
    w->oMana = 10000;
    w->oManaRate = 1.5f;
    // Select the Lava, then right-click the Water on frame 5.
    Replay replay(std::move(w), "1 mouse 320 320\n2 button left down\n3 button left up\n"
                                "4 mouse 510 405\n5 button right down\n6 button right up\n");
    // The Lava walks to the last free point of its round of the Water, (460, 362), which is
    // 912 pixels from the citadel at (100, 1200): 3 x 912 + 200 = 2936 mana. Mana grows 7 a
    // frame (5 x 1.5).
    std::vector<Expected> expected = {
        {4, "oMana", Num(10000 + 7 * 4)},     {5, "oMana", Num(10000 + 7 * 5 - 2936)},
        {5, "oElements[1].X", "460"},         {5, "oElements[1].Y", "362"},
        {5, "oElements[1].MeleeTarget", "1"}, {5, "BattleJoined", "true"},
        {6, "oElements[1].Fighting", "true"}, {6, "oElements[1].AttackFrame", "1"},
        {12, "eElements[1].Defence", "420"},
    };
    // Blow n lands on frame 5 + 8 + 16 (n - 1): 50 off the defence for eight blows, the
    // ninth breaks it (20 left, the excess lost), the tenth takes Life 23 to -27.
    for (int n = 1; n <= 8; ++n) {
        const uint32_t blow = 13 + 16 * (n - 1);
        expected.push_back({blow - 1, "eElements[1].Defence", Num(420 - 50 * (n - 1))});
        expected.push_back({blow, "eElements[1].Defence", Num(420 - 50 * n)});
    }
    expected.push_back({141, "eElements[1].Defence", "0"});
    expected.push_back({156, "eElements[1].Life", "23"});
    expected.push_back({156, "eElements[1].Dead", "false"});
    // The tenth blow: the Water falls and the sweep empties it in the same frame.
    expected.push_back({157, "eElements[1].Dead", "true"});
    expected.push_back({157, "eElements[1].ElType", "0"});
    expected.push_back({157, "eElements[1].SndDestroyed", "1"});
    expected.push_back({157, "oElements[1].MeleeTarget", "0"});
    expected.push_back({157, "oElements[1].Fighting", "false"});
    expected.push_back({157, "oMana", Num(10000 + 7 * 157 - 2936)});
    replay.Check(expected);
}

TEST(BattleReplay, TwoBlowsInOneFrameDestroyAStoneThatCountsOnce) {
    auto w = MakeBattleWorld();
    AddElement(*w, kPlayerSide, kLava, 300, 300);
    AddElement(*w, kPlayerSide, kLava, 400, 300);
    AddStone(*w, kComputerSide, 500, 450, 10);
    // A SHIFT box round both Lavas, then a right-click on the stone on frame 6.
    Replay replay(std::move(w), "1 key Left Shift down\n1 mouse 280 280\n2 button left down\n"
                                "3 mouse 460 360\n4 button left up\n4 key Left Shift up\n"
                                "5 mouse 520 470\n6 button right down\n7 button right up\n");
    replay.Check({
        {3, "oGroup[1]", "1"},
        {3, "oGroup[2]", "2"},
        {3, "oGroupSelected", "true"},
        {6, "oElements[1].MeleeStone", "1"},
        {6, "oElements[2].MeleeStone", "1"},
        {13, "Manastones[1].Life", "10"},
        // Both strike on frame 6 + 8: the first takes the stone to 10 - 50, the second finds
        // it below 1 and destroys it.
        {14, "Manastones[1].Standing", "0"},
        {14, "Manastones[1].X", "-1500"},
        {14, "ManastonesDestroyed", "1"},
        {14, "oElements[1].MeleeStone", "0"},
        {14, "oElements[2].MeleeStone", "0"},
        {14, "oElements[2].Fighting", "false"},
        {40, "ManastonesDestroyed", "1"},
    });
}

TEST(BattleReplay, ManaRegeneratesByTheWholePartOfFiveTimesTheRate) {
    auto w = MakeBattleWorld();
    w->oMana = 100;
    w->oManaCap = 900;
    w->oManaRate = 1.5f;
    w->eMana = -100;
    w->eManaCap = 500;
    w->eManaRate = 1.5f;
    Replay replay(std::move(w), "");
    replay.Check({
        {1, "oMana", "107"},
        {2, "oMana", "114"},
        {3, "oMana", "121"},
        {1, "eMana", "-93"}, // -92.5 rounded down
        {2, "eMana", "-86"},
        {115, "oMana", "900"}, // 100 + 7 x 115 passes the cap
        {86, "eMana", "500"},
    });
}

TEST(BattleReplay, HoldingTheRightButtonRepeatsAMoveAndItsPriceEveryFrame) {
    auto w = MakeBattleWorld();
    w->ViewRect = Rect{0, 400, 800, 1000};
    AddElement(*w, kPlayerSide, kFire, 200, 600); // on screen at (200, 200)
    w->oMana = 10000;
    // The pointer's map point (420, 820) puts the Fire's corner at (400, 800), 500 pixels
    // from the citadel: 1500 mana for each of the three frames the button is held.
    Replay replay(std::move(w), "1 mouse 220 220\n2 button left down\n3 button left up\n"
                                "4 mouse 420 420\n5 button right down\n8 button right up\n");
    replay.Check({
        {4, "oMana", "10000"},
        {5, "oMana", "8500"},
        {5, "oElements[1].X", "400"},
        {5, "oElements[1].Y", "800"},
        {6, "oMana", "7000"},
        {6, "oElements[1].OldX", "400"},
        {7, "oMana", "5500"},
        {8, "oMana", "5500"},
        {20, "oMana", "5500"},
    });
}

TEST(BattleReplay, APlacedManastoneIsCompleteAfterFourHundredFrames) {
    auto w = MakeBattleWorld();
    w->PanelVisible = true;
    w->oMana = 9000;
    // The manastone button on frame 2, the map on frame 4.
    Replay replay(std::move(w), "1 mouse 200 560\n2 button left down\n3 button left up\n"
                                "3 mouse 500 300\n4 button left down\n5 button left up\n");
    replay.Check({
        {2, "StonePending", "true"},
        {4, "ManastoneCount", "1"},
        {4, "Manastones[1].X", "470"}, // centred on the pointer: 60 x 50
        {4, "Manastones[1].Y", "275"},
        {4, "Manastones[1].Life", "1"},
        {4, "oMana", "1000"},
        {4, "oStonePlacing", "true"},
        {5, "Manastones[1].Life", "1"}, // 1.25 after one frame of building
        {8, "Manastones[1].Life", "5"},
        {403, "Manastones[1].Life", "498"},
        {403, "oManaRate", "0"},
        {404, "Manastones[1].Life", "500"},
        {404, "Manastones[1].Building", "false"},
        {404, "Manastones[1].SndBuilt", "1"},
        {404, "oManaRate", "1.5"},
        {404, "oMana", "1000"},
        {405, "oMana", "1007"},
    });
}

} // namespace
