// The frame's click dispatcher with the menu or the credits open over a paused battle.
#include "../battle/battle_fixture.h"
#include "interface/check_clicks.h"
#include "shell/click_dispatch.h"
#include "world/element_catalogue.h"

#include <gtest/gtest.h>

using namespace zelk;
using namespace zelk::test_support;

namespace {

// A battle with one selected Earth element, the pointer on open ground, both buttons down.
std::unique_ptr<Form1> SelectionWithBothButtonsDown() {
    auto f = MakeBattleWorld();
    int slot = AddElement(*f, kPlayerSide, kEarth, 400, 900);
    f->oElements[slot].Selected = true;
    f->oSelected = static_cast<Integer>(slot);
    f->SelectionActive = true;
    f->MouseReady = true;
    f->MouseX = 600;
    f->MouseY = 300;
    f->MouseState.rgbButtons[0] = f->MouseState.rgbButtons[1] = 128;
    return f;
}

TEST(MenuClicks, APausedBattleTakesNoOrdersWhileTheMenuOrTheCreditsAreOpen) {
    struct {
        const char* what;
        bool menu, credits, battle;
        bool ordered;
    } cases[] = {
        {"the live battle", false, false, true, true},
        {"the menu over a paused battle", true, false, false, false},
        {"the credits over a paused battle", false, true, false, false},
    };
    for (const auto& c : cases) {
        auto f = SelectionWithBothButtonsDown();
        f->MenuOn = c.menu;
        f->MenuPage = MenuScreenPage::Main;
        f->CreditsOn = c.credits;
        f->BattleOn = c.battle;
        f->GameInProgress = true;
        const ElementRecord before = f->oElements[1];
        const Single mana = f->oMana;
        Graphics graphics;
        PackFiles files;
        for (int frame = 0; frame < 3; ++frame) // the right button repeats while held
            CheckClicks(*f, graphics, files);
        EXPECT_EQ(f->oElements[1] != before || f->oMana != mana, c.ordered) << c.what;
    }
}

TEST(MenuClicks, TheMenuTakesACountedPressOnceAndTheBattleResumedByItNoneOfIt) {
    auto f = SelectionWithBothButtonsDown();
    f->MenuOn = true;
    f->MenuPage = MenuScreenPage::Main;
    f->GameInProgress = true;
    f->MouseX = 300;
    f->MouseY = 300; // Load or Save
    Graphics graphics;
    PackFiles files;
    CheckClicks(*f, graphics, files);
    EXPECT_EQ(f->MenuPage, MenuScreenPage::Save);
    EXPECT_FALSE(f->MouseReady);
    EXPECT_EQ(f->SndClick1, 1); // the button's click
    f->SndClick1 = 0;
    f->MouseX = 330;
    f->MouseY = 400; // Save, held down from the click before
    CheckClicks(*f, graphics, files);
    EXPECT_TRUE(f->MenuOn);
    EXPECT_EQ(f->SndClick1, 0); // no press was counted, no click
    f->MouseState.rgbButtons = {};
    CheckClicks(*f, graphics, files);
    EXPECT_TRUE(f->MouseReady);
}

} // namespace
