#include "interface/battle_clicks.h"

#include "battle/mana.h"
#include "battle/movement.h"
#include "battle/orders.h"
#include "interface/check_clicks.h"
#include "interface/control_groups.h"
#include "interface/message_ok.h"
#include "interface/pointing.h"
#include "interface/screen_layout.h"
#include "interface/summon.h"

#include <algorithm>

namespace zelk {

namespace {

constexpr int kLastInventorySlotShown = 9;

bool AboveAndAtMost(Long v, Long lowExclusive, Long highInclusive) {
    return v > lowExclusive && v <= highInclusive;
}

void DeselectAll(Form1& f) {
    for (int i = 1; i <= kMaxElements; ++i)
        f.oElements[i].Selected = false;
}

void MarkSelected(ElementRecord& e) {
    e.Selected = true;
    e.SelectAnim = kSelectAnimStart;
    e.SelectFrame = SelectionPulse::Brightening;
}

// The view jumps to the minimap point under the pointer. True when the press hit it.
bool MiniMapPress(Form1& f) {
    if (!AboveAndAtMost(f.MouseX, kMiniMapPressLow, kMiniMapPressHigh) ||
        !AboveAndAtMost(f.MouseY, kMiniMapPressLow, kMiniMapPressHigh))
        return false;
    f.ViewRect = MiniMapView(f.MouseX, f.MouseY);
    f.MiniMapDrag = true;
    return true;
}

// A press on the interface panel: its arrows, an icon of the strip or the manastone button.
void PanelPress(Form1& f) {
    if (!f.MiniMapDrag) {
        DeselectAll(f);
        f.SelectionActive = false;
        f.SummonPending = false;
        f.StonePending = false;
    }
    const Long x = f.MouseX, y = f.MouseY;
    const auto onArrow = [&](Integer arrowX) {
        return AboveAndAtMost(x, arrowX - 1, arrowX + kInvArrowFrame) &&
               AboveAndAtMost(y, kInvArrowPressTop, kInvArrowPressBottom);
    };
    if (onArrow(kInvArrowLeftX) && f.InvFirst != 0) {
        --f.InvFirst;
        --f.InvLast;
        f.InvLeftFlash = true;
    }
    if (onArrow(kInvArrowRightX) && f.InvLast != kLastInventorySlotShown) {
        ++f.InvFirst;
        ++f.InvLast;
        f.InvRightFlash = true;
    }
    if (f.oSummonType == 0) {
        for (int k = 0; k <= 3; ++k) {
            const Long left = kInvIconX + kInvIconStep * k;
            if (x < left || x > left + kInvIconSize || y < kInvRow || y > kInvRow + kInvIconSize)
                continue;
            const int slot = f.InvFirst + k;
            if (slot < 0 || slot >= kInventorySlots || f.oInvCount[slot] < 1) continue;
            f.oSummonType = f.oInvType[slot];
            f.SummonPending = true;
            return;
        }
    }
    if (AboveAndAtMost(x, kStoneButtonLeft, kStoneButtonRight) &&
        AboveAndAtMost(y, kStoneButtonTop, kViewHeight) && f.oMana > 0 && !f.oStonePlacing) {
        f.StoneButtonFlash = true; // the panel presses pass draws it pressed
        f.StonePending = true;
    }
}

} // namespace

MoveAttackOrder RightButtonOrder(const Form1& f) {
    MoveAttackOrder order;
    PointerMapPoint(f, order.X, order.Y);
    order.OnPanel = f.MouseY > kPanelOrderTop && f.MouseX > kPanelCommandLeft &&
                    f.MouseX <= kViewWidth && f.PanelVisible;
    UnderPoint& under = order.Under;
    under.OwnElement = f.OverOwnElement ? f.oElementUnderCursor : Integer{0};
    under.OwnBuilding = f.OverOwnBuilding;
    under.EnemyElement = f.OverEnemyElement ? f.eElementUnderCursor : Integer{0};
    under.EnemyBuilding = f.OverEnemyBuilding;
    under.EnemyCitadel = f.OverEnemyCitadel;
    under.Stone = f.StoneUnderCursor;
    order.KeepAim = f.MiniMapDrag;
    return order;
}

namespace {

void SelectAlone(Form1& f) {
    f.oSelected = f.oElementUnderCursor;
    f.oGroupSelected = false;
    DeselectAll(f);
    f.oGroup.fill(0);
    if (f.oSelected >= 1 && f.oSelected <= kMaxElements) MarkSelected(f.oElements[f.oSelected]);
    f.SelectFlash = true;
    f.SelectionActive = true;
}

} // namespace

void BattleLeftPress(Form1& f) {
    // A press on the minimap, on the message box's OK button while the box is shown, or on
    // the panel is that control's alone: it neither places, selects nor targets what lies on
    // the map behind it. The OK spot of a hidden box still turns the page, and the map takes
    // the press as well.
    if (!f.ShiftHeld) {
        const bool onMiniMap = MiniMapPress(f);
        const bool onOk = f.MessagesVisible && OverMessageOk(f);
        MessageOkClick(f);
        if (onMiniMap || onOk) return;
    }
    if (f.PanelVisible && !f.SummonPending &&
        AboveAndAtMost(f.MouseX, kPanelPressLeft, kPanelPressRight) &&
        AboveAndAtMost(f.MouseY, kPanelPressTop, kViewHeight)) {
        PanelPress(f);
        return;
    }
    if (f.StonePending) {
        Long mx = 0, my = 0;
        PointerMapPoint(f, mx, my);
        intPlaceNewManastone(f, mx, my);
    }
    if (f.SummonPending) intPlaceNewElement(f);
    if (f.ShiftHeld) return;
    // Ctrl+click adds the element to the selection or takes it out of it.
    if (f.OverOwnElement && !f.MiniMapDrag) {
        if (f.CtrlHeld)
            ToggleInSelection(f, f.oElementUnderCursor);
        else
            SelectAlone(f);
    }
    if (f.OverOwnBuilding && !f.MiniMapDrag) {
        f.SelectionActive = false;
        f.oGroupSelected = false;
        DeselectAll(f);
    }
    if (f.OverEnemyElement) f.eTargetElement = f.eElementUnderCursor;
}

void ShiftDragBox(Form1& f) {
    if (f.DragX == 0 && f.DragY == 0) {
        f.DragX = f.MouseX;
        f.DragY = f.MouseY;
    }
    f.DragBoxShown = true; // the panel presses pass draws it
    Long left = 0, right = 0, top = 0, bottom = 0;
    if (f.DragX != f.MouseX) {
        left = std::min(f.DragX, f.MouseX) + f.ViewRect.Left;
        right = std::max(f.DragX, f.MouseX) + f.ViewRect.Left;
    }
    if (f.DragY != f.MouseY) {
        top = std::min(f.DragY, f.MouseY) + f.ViewRect.Top;
        bottom = std::max(f.DragY, f.MouseY) + f.ViewRect.Top;
    }
    int entry = 0;
    for (int i = 1; i <= f.oElementCount && i <= kMaxElements; ++i) {
        ElementRecord& e = f.oElements[i];
        const Size s = ElementSizeOf(f, e.ElType);
        const Long cx = e.X + s.W / 2, cy = e.Y + s.H / 2;
        if (cx < left || cx > right || cy < top || cy > bottom) continue;
        // The group holds 15: the elements beyond stay unselected.
        if (entry == kGroupSize) break;
        MarkSelected(e);
        f.oGroupSelected = true;
        f.oGroup[++entry] = static_cast<Integer>(i);
        f.SelectionActive = true;
    }
    f.oSelected = f.oGroup[1];
}

void BattleRightButton(Form1& f) {
    if (f.SummonPending && !f.MiniMapDrag) {
        f.oSummonType = 0;
        f.SummonPending = false;
    }
    if (f.StonePending && !f.MiniMapDrag) f.StonePending = false;
    if (f.OverEnemyElement && !f.MiniMapDrag) f.eTargetElement = f.eElementUnderCursor;
    if (f.OverEnemyBuilding && !f.OverEnemyCitadel && !f.MiniMapDrag)
        f.eTargetStone = f.StoneUnderCursor;
    if (f.SelectionActive) intMoveAttackElement(f, RightButtonOrder(f));
}

void BattleClicks(Form1& f, bool press) {
    if (press) BattleLeftPress(f);
    if (LeftButtonDown(f) && f.ShiftHeld) ShiftDragBox(f);
    if (RightButtonDown(f)) BattleRightButton(f);
}

} // namespace zelk
