/*
 * Places a summoned element on the map, centred on the pointer. The tests for place, mana and free
 * slot come before the stock, the element record and the mana are changed, so after a refusal
 * SummonPending and oSummonType still stand.
 */
#include "interface/summon.h"

#include "battle/movement.h"
#include "battle/orders.h"
#include "interface/pointing.h"
#include "interface/screen_layout.h"
#include "world/element_catalogue.h"
#include "world/error_cue.h"
#include "world/inventory.h"

namespace zelk {

namespace {}

void intPlaceNewElement(Form1& f) {
    Long mx = 0, my = 0;
    PointerMapPoint(f, mx, my);
    if (!OnMap(mx, my)) return;
    const Size s = ElementSizeOf(f, f.oSummonType);
    const Single left = ManaAfterMove(f, kPlayerSide, mx, my);
    if (left < 0) SetUpError(f, ErrorCue::NoMana);
    // Exactly 0 left also ends the summon, but without a cue; only a negative rest reports NoMana.
    if (!(left > 0)) return;
    // For an element 50 by 40 and the pointer at (300, 200), the corner is (275, 180).
    const Long x = mx - s.W / 2, y = my - s.H / 2;
    if (IsBlocked(f, x, y, s.W, s.H, 0, 0)) {
        SetUpError(f, ErrorCue::CantPlace);
        return;
    }
    if (f.MouseY > kPanelSummonTop && f.MouseX > kPanelCommandLeft && f.MouseX <= kViewWidth)
        return;
    const int slot = TakeElementSlot(f, kPlayerSide);
    if (slot == 0) return;
    const int inv = oFindInvIndx(f, f.oSummonType);
    if (inv >= 0 && inv < kInventorySlots) --f.oInvCount[inv];
    f.SndRisingRewind = 1;
    ElementRecord& e = f.oElements[slot];
    FillFromCatalogue(e, f.oSummonType);
    e.SndRising = 1;
    e.AnimFrame = 1;
    e.AnimPhase = ElementPhase::Rising;
    e.X = static_cast<Integer>(x);
    e.Y = static_cast<Integer>(y);
    PayMoveMana(f, kPlayerSide, e.X, e.Y);
    f.CursorKind = PointerCursor::Normal;
    f.SummonPending = false;
    f.oSummonType = 0;
}

} // namespace zelk
