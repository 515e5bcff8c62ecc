#pragma once
#include "../battle/battle_fixture.h"
#include "interface/check_clicks.h"
#include "interface/interface_panel.h"
#include "shell/click_dispatch.h"

#include <gtest/gtest.h>

namespace zelk::test_support {

// A battle world with a display to draw on, and a mouse that the test moves and presses.
class ClickTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InitDisplay(graphics.Display, nullptr, nullptr);
        f.BattleOn = true;
        f.PanelVisible = true;
        f.MouseReady = true;
    }
    void PointAt(Integer x, Integer y) {
        f.MouseX = x;
        f.MouseY = y;
    }
    void Buttons(bool left, bool right) {
        f.MouseState.rgbButtons[0] = left ? 128 : 0;
        f.MouseState.rgbButtons[1] = right ? 128 : 0;
    }
    // One frame's clicks with the buttons as given, and what they show.
    void Frame(bool left, bool right = false) {
        Buttons(left, right);
        CheckClicks(f, graphics, files);
        DrawPanelPresses(f, graphics);
    }
    // A press and its release on two frames.
    void Click(Integer x, Integer y) {
        PointAt(x, y);
        Frame(true);
        Frame(false);
    }

    std::unique_ptr<Form1> world = MakeBattleWorld();
    Form1& f = *world;
    Graphics graphics;
    PackFiles files;
};

} // namespace zelk::test_support
