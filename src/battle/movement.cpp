/*
 * Decides where elements may stand and moves them there. Everything on the map is a rectangle, and
 * AnyFootprint lists those that can block for both the single test IsBlocked and the gathered
 * lists that speed up searches. The Pos functions walk an element round a target until it stands
 * against it, while AiGetInRange draws random points near one and pays mana for the move. Both
 * finish in PlaceSinking, which changes the position at once and leaves the animation to catch up.
 */
#include "battle/movement.h"

#include "battle/combat_steps.h"
#include "battle/destruction.h"
#include "battle/geometry.h"
#include "world/error_cue.h"
#include "world/map_size.h"

#include <algorithm>
#include <vector>

namespace zelk {

namespace {

constexpr Long kEdgeBand = 200;

Size SizeOf(const Rect& r) {
    return {r.Right - r.Left, r.Bottom - r.Top};
}

// Rectangles with exclusive right and bottom edges; touching or empty ones do not meet.
bool Meets(Long x, Long y, Long w, Long h, Long ox, Long oy, Size o) {
    // A box at x 0 with width 40 and one at x 40 give 40 < 40, so neighbours may share an edge. A
    // width of 0 fails the same strict test.
    return std::max(x, ox) < std::min(x + w, ox + o.W) &&
           std::max(y, oy) < std::min(y + h, oy + o.H);
}

} // namespace

// The price depends on the distance from the side's citadel to the destination, not on the way the
// element travels. A destination 300 across and 400 down from the citadel costs 500 times
// kManaPerPixel. The result may be negative: callers check it before they pay.
Single ManaAfterMove(Long citadelX, Long citadelY, Long x, Long y, Single mana) {
    return static_cast<Single>(mana -
                               kManaPerPixel * std::nearbyint(Distance(citadelX, citadelY, x, y)));
}

void PayMoveMana(Long citadelX, Long citadelY, Long x, Long y, Single& mana) {
    mana = ManaAfterMove(citadelX, citadelY, x, y, mana);
}

Single ManaAfterMove(const WorldState& w, int Side, Long x, Long y) {
    const Single mana = Side == kPlayerSide ? w.oMana : w.eMana;
    return ManaAfterMove(CitadelX(w, Side), CitadelY(w, Side), x, y, mana);
}

void PayMoveMana(WorldState& w, int Side, Long x, Long y) {
    Single& mana = Side == kPlayerSide ? w.oMana : w.eMana;
    PayMoveMana(CitadelX(w, Side), CitadelY(w, Side), x, y, mana);
}

Size ElementSizeOf(const SpriteSizes& sizes, Integer type) {
    return SizeOf(GetElementRect(sizes, type));
}
Size ManastoneSizeOf(const SpriteSizes& sizes) {
    return SizeOf(sizes.ManastoneSize);
}
Size CitadelSizeOf(const SpriteSizes& sizes, int Side) {
    return SizeOf(Side == kPlayerSide ? sizes.PlayerCitadelSize : sizes.EnemyCitadelSize);
}
Long CitadelX(const WorldState& w, int Side) {
    return Side == kPlayerSide ? w.oCitadelX : w.eCitadelX;
}
Long CitadelY(const WorldState& w, int Side) {
    return Side == kPlayerSide ? w.oCitadelY : w.eCitadelY;
}

namespace {

// Calls `visit` with every footprint IsBlocked tests, in its order, until one returns true.
template <typename Visit> bool AnyFootprint(const Form1& f, int ElementNum, int Side, Visit visit) {
    for (int side : {kPlayerSide, kComputerSide}) {
        const ElementTable& table = side == kPlayerSide ? f.oElements : f.eElements;
        // All slots are tested, whatever the side's count. A fallen element still blocks its place
        // until its type is cleared.
        for (int i = 1; i <= kMaxElements; ++i) {
            const ElementRecord& e = table[i];
            if (e.ElType <= 0 || (side == Side && i == ElementNum)) continue;
            if (visit(e.X, e.Y, ElementSizeOf(f, e.ElType))) return true;
        }
    }
    const Size stone = ManastoneSizeOf(f);
    // Absent stones are not skipped: an emptied slot is tested at kDestroyedStonePosition, where
    // DestroyManastone put it.
    for (int i = 1; i <= kMaxManastones; ++i)
        if (visit(f.Manastones[i].X, f.Manastones[i].Y, stone)) return true;
    if (visit(f.oCitadelX, f.oCitadelY, CitadelSizeOf(f, kPlayerSide))) return true;
    return visit(f.eCitadelX, f.eCitadelY, CitadelSizeOf(f, kComputerSide));
}

} // namespace

std::vector<Footprint> FootprintsMeeting(const Form1& f, Long x, Long y, Long w, Long h,
                                         int ElementNum, int Side) {
    std::vector<Footprint> near;
    AnyFootprint(f, ElementNum, Side, [&](Long ox, Long oy, Size o) {
        if (Meets(x, y, w, h, ox, oy, o)) near.push_back({ox, oy, o});
        // Returning false keeps the visit going, so that every footprint is seen and not just the
        // first that meets.
        return false;
    });
    return near;
}

std::vector<Footprint> FootprintsMeetingPlacements(const Form1& f, const Rect& square, Size mover,
                                                   int ElementNum, int Side) {
    // The corners of the square are positions for the mover's top left corner, so its size is
    // added on the right and bottom: positions 100 to 300 with a mover 40 wide cover 100 to 340.
    // Taking minimum and maximum accepts a square whose sides are swapped.
    const Long left = std::min(square.Left, square.Right);
    const Long top = std::min(square.Top, square.Bottom);
    const Long right = std::max(square.Left, square.Right);
    const Long bottom = std::max(square.Top, square.Bottom);
    return FootprintsMeeting(f, left, top, right - left + mover.W, bottom - top + mover.H,
                             ElementNum, Side);
}

bool MeetsAny(const std::vector<Footprint>& near, Long x, Long y, Long w, Long h) {
    for (const Footprint& o : near)
        if (Meets(x, y, w, h, o.X, o.Y, o.S)) return true;
    return false;
}

int IsBlocked(const Form1& f, Long x, Long y, Long w, Long h, int ElementNum, int Side) {
    return AnyFootprint(f, ElementNum, Side,
                        [&](Long ox, Long oy, Size o) { return Meets(x, y, w, h, ox, oy, o); })
               ? 1
               : 0;
}

int IsIdle(const ElementRecord& e) {
    return e.MeleeTarget == 0 && e.RangedTarget == 0 && e.MeleeStone == 0 && e.RangedStone == 0 &&
                   !e.MeleeCitadel && !e.RangedCitadel
               ? 1
               : 0;
}

int IsIdle(const Form1& f, int ElementNum) {
    return IsIdle(f.oElements[ElementNum]);
}

// Stones under construction count too, since they are Standing from the moment they are placed.
int CountStones(const WorldState& w, int Side) {
    int n = 0;
    for (int i = 1; i <= w.ManastoneCount && i <= kMaxManastones; ++i)
        if (w.Manastones[i].Owner == Side && w.Manastones[i].Standing == StonePresence::Standing)
            ++n;
    return n;
}

void PlaceSinking(ElementRecord& e, Long x, Long y) {
    // The old place must be saved before X and Y are overwritten, because the sink is drawn there.
    // Collision tests use the new place from now on, even while the element is still seen sinking
    // at the old one.
    e.OldX = e.X;
    e.OldY = e.Y;
    e.AnimFrame = 7;
    e.AnimPhase = ElementPhase::Sinking;
    e.X = ClampInteger(x);
    e.Y = ClampInteger(y);
}

namespace {

// One clockwise round of the target (tx, ty, tw, th), one pixel a step, placing the mover at
// every free point; true when one was free.
bool WalkAround(Form1& f, int Side, int ElementNum, Long tx, Long ty, Size t) {
    ElementRecord& e = f.Elements(Side)[ElementNum];
    const Size m = ElementSizeOf(f, e.ElType);
    // Only what meets the band the mover sweeps round the target can block a point of the
    // round, and the mover itself never blocks: those footprints are gathered once.
    const std::vector<Footprint> near =
        FootprintsMeeting(f, tx - m.W, ty - m.H, t.W + 2 * m.W, t.H + 2 * m.H, ElementNum, Side);
    bool found = false;
    Long px = tx - m.W, py = ty - m.H;
    auto visit = [&] {
        if (MeetsAny(near, px, py, m.W, m.H)) return;
        // Beside a building at the map's edge part of the round lies off the map: a point
        // there would put the mover where nobody can see or reach it.
        if (px + m.W <= 0 || py + m.H <= 0 || px >= kMapSize || py >= kMapSize) return;
        // The walk goes on after a free point, so the mover ends at the last free one, not the
        // nearest. With target and mover both 40 by 40, the target at (100, 100) and nothing in
        // the way, the round starts at (60, 60) and its last visited point is (60, 62).
        PlaceSinking(e, px, py);
        found = true;
    };
    // With no width (or no height) between them the round never comes back to its end: the
    // start point is the only point.
    if (m.W + t.W <= 0 || m.H + t.H <= 0) {
        visit();
        return found;
    }
    int state = 1;
    while (true) {
        visit();
        switch (state) {
        case 1:
            ++px;
            break;
        case 2:
            ++py;
            break;
        case 3:
            --px;
            break;
        default:
            --py;
            break;
        }
        // The tests must run one after another without `else`. With a combined height of 1, the
        // turn into state 4 already stands on the end point; testing for the end only after
        // another step would miss it and the loop would not stop.
        if (state == 1 && px == tx + t.W && py == ty - m.H) state = 2;
        if (state == 2 && px == tx + t.W && py == ty + t.H) state = 3;
        if (state == 3 && px == tx - m.W && py == ty + t.H) state = 4;
        if (state == 4 && px == tx - m.W && py == ty - m.H + 1) break;
    }
    return found;
}

// Only the player gets an error cue when no point is free; ComputerWalk just reports false.
// Neither walk charges mana.
bool PlayerWalk(Form1& f, int ElementNum, Long tx, Long ty, Size t) {
    if (ElementNum < 1 || ElementNum > kMaxElements) return false;
    const bool found = WalkAround(f, kPlayerSide, ElementNum, tx, ty, t);
    if (!found) SetUpError(f, ErrorCue::CantPlace);
    return found;
}

bool ComputerWalk(Form1& f, int ElementNum, Long tx, Long ty, Size t) {
    if (ElementNum < 1 || ElementNum > kMaxElements) return false;
    const ElementRecord& e = f.eElements[ElementNum];
    // An element that is not Standing is refused, so the computer cannot move it again in the
    // middle of a move.
    if (!Standing(e)) return false;
    return WalkAround(f, kComputerSide, ElementNum, tx, ty, t);
}

} // namespace

bool oElementsPos(Form1& f, int ElementNum, int TargetNum) {
    if (!ValidSlot(TargetNum, kMaxElements)) return false;
    // The target number is a slot of the computer's table while ElementNum is one of the player's;
    // eElementPos has them the other way round.
    const ElementRecord& t = f.eElements[TargetNum];
    return PlayerWalk(f, ElementNum, t.X, t.Y, ElementSizeOf(f, t.ElType));
}

bool oBuildingsPos(Form1& f, int ElementNum, int StoneNum) {
    if (!ValidSlot(StoneNum, kMaxManastones)) return false;
    const ManastoneRecord& s = f.Manastones[StoneNum];
    return PlayerWalk(f, ElementNum, s.X, s.Y, ManastoneSizeOf(f));
}

bool oCitadelPos(Form1& f, int ElementNum) {
    return PlayerWalk(f, ElementNum, f.eCitadelX, f.eCitadelY, CitadelSizeOf(f, kComputerSide));
}

bool eElementPos(Form1& f, int ElementNum, int TargetNum) {
    if (!ValidSlot(TargetNum, kMaxElements)) return false;
    const ElementRecord& t = f.oElements[TargetNum];
    return ComputerWalk(f, ElementNum, t.X, t.Y, ElementSizeOf(f, t.ElType));
}

bool eBuildingPos(Form1& f, int ElementNum, int StoneNum) {
    if (!ValidSlot(StoneNum, kMaxManastones)) return false;
    const ManastoneRecord& s = f.Manastones[StoneNum];
    return ComputerWalk(f, ElementNum, s.X, s.Y, ManastoneSizeOf(f));
}

bool eCitadelPos(Form1& f, int ElementNum) {
    return ComputerWalk(f, ElementNum, f.oCitadelX, f.oCitadelY, CitadelSizeOf(f, kPlayerSide));
}

// A side less than 200 pixels from the map's edge moves to the border of the water strip, even
// when this widens the square. With water 100 wide, a left side at 150 becomes 100, while one at
// 200 stays.
Rect PullInFromEdges(const SpriteSizes& sizes, Rect r) {
    const Size water = SizeOf(sizes.WaterSize());
    if (r.Top < kEdgeBand) r.Top = water.H;
    if (r.Left < kEdgeBand) r.Left = water.W;
    if (r.Right > kMapSize - kEdgeBand) r.Right = kMapSize - water.W;
    if (r.Bottom > kMapSize - kEdgeBand) r.Bottom = kMapSize - water.H;
    // A square narrower than the margin, at the edge, is pulled past itself: its sides swap
    // back so that it still spans the same points.
    if (r.Left > r.Right) std::swap(r.Left, r.Right);
    // With water 100 high, a square from -50 to 30 becomes 100 to 30 and is swapped to 30 to 100.
    if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
    return r;
}

void DrawPoint(Random& rng, const Rect& r, Long& x, Long& y) {
    // Rounding lets both ends of the square be drawn. Each call takes two random numbers, x before
    // y; another order would give other points from the same random sequence.
    x = r.Left + static_cast<Long>(std::nearbyint(rng.Next() * (r.Right - r.Left)));
    y = r.Top + static_cast<Long>(std::nearbyint(rng.Next() * (r.Bottom - r.Top)));
}

void AiGetInRange(Form1& f, int ElementNum, Long TargetX, Long TargetY, int Side) {
    if (ElementNum < 1 || ElementNum > kMaxElements) return;
    ElementRecord& e = f.Elements(Side)[ElementNum];
    const Size m = ElementSizeOf(f, e.ElType);
    // The range is applied as a square, so a corner can lie farther off than Range: with 300 it is
    // about 424 pixels away.
    const Rect square = PullInFromEdges(
        f, {TargetX - e.Range, TargetY - e.Range, TargetX + e.Range, TargetY + e.Range});
    // Gathered once for all draws: the list covers every position in the square, and nothing moves
    // until the loop is over.
    const std::vector<Footprint> near = FootprintsMeetingPlacements(f, square, m, ElementNum, Side);
    Long x = 0, y = 0;
    DrawPoint(f.Rng, square, x, y);
    for (int redraws = 0; MeetsAny(near, x, y, m.W, m.H); ++redraws) {
        // After the first draw and kPlacementAttempts redraws, all blocked, the element stays
        // where it is and no mana is spent.
        if (redraws == kPlacementAttempts) return;
        DrawPoint(f.Rng, square, x, y);
    }
    // The move must leave mana above 0, and this is tested before anything changes.
    if (ManaAfterMove(f, Side, x, y) > 0) {
        PlaceSinking(e, x, y);
        // Paid for the stored position, which PlaceSinking has held within the 16-bit range.
        PayMoveMana(f, Side, e.X, e.Y);
    }
}

} // namespace zelk
