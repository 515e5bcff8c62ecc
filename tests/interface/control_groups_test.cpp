// Control groups (Ctrl+1..9, 1..9) and Ctrl+click, as sequences of the player's actions on
// four own elements, each ending in the selection they leave.
#include "click_fixture.h"
#include "interface/control_groups.h"
#include "interface/pointing.h"

#include <string>
#include <vector>

using namespace zelk;
using namespace zelk::test_support;

namespace {

// One action: 'c' clicks element n, 'C' Ctrl+clicks it, 's' stores group n, 'g' selects
// group n, 'x' destroys element n, 'b' the SHIFT box over elements 1 to 3, 'e' a click on
// open ground.
struct Step {
    char action;
    // Ignored by 'b' and 'e', for which the tables write 0.
    int n;
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
    std::vector<Integer> selected; // the selection's slots in order; empty: none
};

// Replays the steps through the same calls that mouse and keys lead to, on four own elements in
// slots 1 to 4, so that a step's n serves as element number and slot number alike.
class ControlGroups : public ClickTest {
  protected:
    void SetUp() override {
        ClickTest::SetUp();
        // Corners at x 100, 200, 300 and 400. ClickOn's 20 + 100 * n is therefore the centre of
        // element n, for example (220, 220) for element 2.
        for (int i = 0; i < 4; ++i)
            AddElement(f, kPlayerSide, kFire, static_cast<Integer>(100 + 100 * i), 200);
    }
    void ClickOn(int n, bool ctrl) {
        f.CtrlHeld = ctrl;
        PointAt(static_cast<Integer>(20 + 100 * n), 220);
        // Click does no hover test of its own. Without this call after PointAt, the press would
        // act on whatever an earlier step had under the pointer.
        CheckMouseOver(f);
        Click(f.MouseX, f.MouseY);
        f.CtrlHeld = false;
    }
    void Run(const Step& s) {
        switch (s.action) {
        case 'c':
            return ClickOn(s.n, false);
        case 'C':
            return ClickOn(s.n, true);
        case 's':
            return StoreControlGroup(f, s.n);
        case 'g':
            SelectControlGroup(f, s.n);
            return;
        case 'x':
            // Marks the element dead and nothing more; stored groups still name its slot, so it is
            // the recall that has to drop it.
            f.oElements[static_cast<size_t>(s.n)].Dead = true;
            return;
        case 'b':
            f.ShiftHeld = true;
            PointAt(90, 190);
            // The first held frame fixes one corner of the box and the second drags it to the
            // other. From (90, 190) to (350, 250) it holds the centres at x 120, 220 and 320, but
            // not the one at 420.
            Frame(true);
            PointAt(350, 250);
            Frame(true);
            Frame(false);
            f.ShiftHeld = false;
            return;
        case 'e':
            PointAt(700, 400);
            CheckMouseOver(f);
            f.OverOwnBuilding = true; // an own building drops the selection, as in the game
            Click(700, 400);
            f.OverOwnBuilding = false;
            return;
        }
    }
    // Reads the selection as the game keeps it: none, a single slot in oSelected, or a group that
    // starts at index 1 of oGroup and ends at the first 0.
    std::vector<Integer> Selection() const {
        std::vector<Integer> slots;
        if (!f.SelectionActive) return slots;
        if (!f.oGroupSelected) return {f.oSelected};
        for (int i = 1; i <= kGroupSize && f.oGroup[static_cast<size_t>(i)] != 0; ++i)
            slots.push_back(f.oGroup[static_cast<size_t>(i)]);
        return slots;
    }
};

TEST_F(ControlGroups, SequencesOfClicksAndGroupKeys) {
    const Sequence sequences[] = {
        {"a click selects one alone", {{'c', 2}}, {2}},
        {"Ctrl+click adds to a single selection", {{'c', 1}, {'C', 3}}, {1, 3}},
        {"Ctrl+click with nothing selected starts a selection", {{'C', 4}}, {4}},
        {"Ctrl+click on a selected one takes it out", {{'b', 0}, {'C', 2}}, {1, 3}},
        {"taking out the last one ends the selection", {{'c', 1}, {'C', 1}}, {}},
        {"a plain click after Ctrl+clicks selects alone again",
         {{'C', 1}, {'C', 2}, {'c', 4}},
         {4}},
        {"a stored group comes back after another selection",
         {{'b', 0}, {'s', 1}, {'c', 4}, {'g', 1}},
         {1, 2, 3}},
        {"a single element stored as a group", {{'c', 2}, {'s', 5}, {'e', 0}, {'g', 5}}, {2}},
        {"fallen members are dropped", {{'b', 0}, {'s', 2}, {'x', 2}, {'e', 0}, {'g', 2}}, {1, 3}},
        {"a group whose members all fell leaves the selection",
         {{'c', 1}, {'s', 3}, {'x', 1}, {'c', 4}, {'g', 3}},
         {4}},
        {"an empty group leaves the selection", {{'c', 4}, {'g', 7}}, {4}},
        {"storing nothing empties a group",
         {{'b', 0}, {'s', 1}, {'e', 0}, {'s', 1}, {'c', 4}, {'g', 1}},
         {4}},
        {"groups are kept apart",
         {{'c', 1}, {'s', 1}, {'c', 2}, {'C', 3}, {'s', 2}, {'g', 1}},
         {1}},
        {"a group recalled and changed with Ctrl+click",
         {{'b', 0}, {'s', 9}, {'g', 9}, {'C', 4}},
         {1, 2, 3, 4}},
    };
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.name);
        *world = *MakeBattleWorld();
        // Assigning into *world keeps the reference f valid but discards the elements, so each
        // sequence needs them added again.
        SetUp();
        for (const Step& step : s.steps)
            Run(step);
        EXPECT_EQ(Selection(), s.selected);
        // The Selected flags are kept apart from the slot lists, so both must agree, also for
        // elements that should have been dropped.
        for (int i = 1; i <= 4; ++i) {
            const bool in = std::find(s.selected.begin(), s.selected.end(), i) != s.selected.end();
            EXPECT_EQ(f.oElements[static_cast<size_t>(i)].Selected, in) << "element " << i;
        }
    }
}

// The view is 800 by 600, so its corner is the mean of the members' centres less (400, 300), then
// kept inside the map.
TEST_F(ControlGroups, ADoublePressCentresTheViewOnTheGroupInsideTheMap) {
    const int far = AddElement(f, kPlayerSide, kFire, 1400, 1420);
    f.oGroup = {};
    f.oGroup[1] = 1;
    f.oGroup[2] = 2; // elements at (100, 200) and (200, 200): centres (120, 220), (220, 220)
    f.oGroupSelected = f.SelectionActive = true;
    StoreControlGroup(f, 4);
    // The mean is (170, 220), which would put the corner at (-230, -80).
    CentreOnControlGroup(f, 4);
    EXPECT_EQ(f.ViewRect, (Rect{0, 0, 800, 600})); // kept inside the map's top-left corner
    f.oGroup = {};
    f.oGroup[1] = static_cast<Integer>(far);
    StoreControlGroup(f, 5);
    // The centre (1420, 1440) asks for a corner at (1020, 1140); the map's far edge holds it at
    // (700, 900).
    CentreOnControlGroup(f, 5);
    EXPECT_EQ(f.ViewRect, (Rect{700, 900, 1500, 1500}));
    for (int i = 1; i <= 4; ++i)
        AddElement(f, kPlayerSide, kFire, 700, static_cast<Integer>(500 + 100 * i));
    // Index 0 is not a member, and the zeros after slot 9 end the group.
    f.oGroup = {0, 6, 7, 8, 9};
    StoreControlGroup(f, 6);
    CentreOnControlGroup(f, 6); // centres (720, 620)..(720, 920): the mean at (720, 770)
    EXPECT_EQ(f.ViewRect, (Rect{320, 470, 1120, 1070}));
}

} // namespace
