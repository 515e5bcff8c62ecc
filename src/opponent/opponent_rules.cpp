/*
 * Supplies the geometry, price checks and moves on which the opponent's decisions are built. Zones
 * are made around building centres, but elements are tested against them by their top-left corner.
 * Random points draw from the generator held in Form1, so each call advances state that later
 * decisions depend on. Price checks only read the mana, while a move changes both the element and
 * its side's mana.
 */
#include "opponent/opponent_rules.h"

#include "battle/destruction.h"
#include "battle/movement.h"
#include "world/element_catalogue.h"
#include "world/map_size.h"
#include "world/text_values.h"

#include <cmath>

namespace zelk {

Size WaterSize(const Form1& f) {
    return ElementSizeOf(f, kWater);
}

MapPoint CitadelMapCentre(const Form1& f, int side) {
    Size s = CitadelSizeOf(f, side);
    if (side == kPlayerSide) return {f.oCitadelX + s.W / 2, f.oCitadelY + s.H / 2};
    return {f.eCitadelX + s.W / 2, f.eCitadelY + s.H / 2};
}

MapPoint StoneMapCentre(const Form1& f, int stone) {
    Size s = ManastoneSizeOf(f);
    const ManastoneRecord& m = f.Manastones[stone];
    return {m.X + s.W / 2, m.Y + s.H / 2};
}

MapPoint ElementMapCentre(const Form1& f, const ElementRecord& e) {
    Size s = ElementSizeOf(f, e.ElType);
    return {e.X + s.W / 2, e.Y + s.H / 2};
}

Rect ZoneAround(MapPoint centre, int s, Size margin) {
    Rect z{centre.x - s, centre.y - s, centre.x + s, centre.y + s};
    // The test uses a fixed 200 but the new bound is the margin: with a margin of 100, a left edge
    // of 150 or of -30 becomes 100, while 200 stays.
    if (z.Top < 200) z.Top = margin.H;
    if (z.Left < 200) z.Left = margin.W;
    if (z.Right > kMapSize - 200) z.Right = kMapSize - margin.W;
    if (z.Bottom > kMapSize - 200) z.Bottom = kMapSize - margin.H;
    return z;
}

bool InZone(const Rect& zone, int x, int y) {
    return zone.Left <= x && x <= zone.Right && zone.Top <= y && y <= zone.Bottom;
}

MapPoint RandomPointIn(Form1& f, const Rect& zone) {
    // Two draws per point, x before y; swapping them would change every position that follows from
    // the same seed.
    double r1 = f.Rng.Next();
    double r2 = f.Rng.Next();
    return {static_cast<int>(zone.Left + Nearest(r1 * (zone.Right - zone.Left))),
            static_cast<int>(zone.Top + Nearest(r2 * (zone.Bottom - zone.Top)))};
}

std::optional<MapPoint> FreeRandomPoint(Form1& f, const Rect& zone, Size size, int ElementNum,
                                        int Side) {
    // Every point lies in the zone, so what can block one meets the zone widened by the size.
    const std::vector<Footprint> near =
        FootprintsMeetingPlacements(f, zone, size, ElementNum, Side);
    MapPoint p = RandomPointIn(f, zone);
    for (int redraws = 0; MeetsAny(near, p.x, p.y, size.W, size.H); ++redraws) {
        // The first point plus 150 redraws makes up to 151 points tested before giving up.
        if (redraws == 150) return std::nullopt;
        p = RandomPointIn(f, zone);
    }
    return p;
}

bool AffordableFor(const Form1& f, int side, MapPoint p) {
    // Strictly above zero: a move that would use up the last of the mana is refused.
    if (side == kPlayerSide) return ManaAfterMove(f.oCitadelX, f.oCitadelY, p.x, p.y, f.oMana) > 0;
    return ManaAfterMove(f.eCitadelX, f.eCitadelY, p.x, p.y, f.eMana) > 0;
}

bool AffordableForComputer(const Form1& f, MapPoint p) {
    return AffordableFor(f, kComputerSide, p);
}

long StrengthInZone(const Form1& f, int side, const Rect& zone) {
    const ElementTable& table = side == kPlayerSide ? f.oElements : f.eElements;
    int count = side == kPlayerSide ? f.oElementCount : f.eElementCount;
    long sum = 0;
    for (int i = 1; i <= count; ++i) {
        const ElementRecord& e = table[i];
        // An element whose corner lies outside is not counted, even if its body reaches into the
        // zone.
        if (Standing(e) && InZone(zone, e.X, e.Y)) sum += e.Life;
    }
    return sum;
}

ElementRecord& Element(Form1& f, int side, int slot) {
    return f.Elements(side)[slot];
}
const ElementRecord& Element(const Form1& f, int side, int slot) {
    return side == kPlayerSide ? f.oElements[slot] : f.eElements[slot];
}

void MoveElementTo(Form1& f, int side, int slot, MapPoint p) {
    ClearAttacks(f, slot, side);
    ElementRecord& e = Element(f, side, slot);
    // The old place must be saved before X and Y are overwritten, since the animation starts from
    // there.
    e.OldX = e.X;
    e.OldY = e.Y;
    e.AnimFrame = 7;
    e.AnimPhase = ElementPhase::Sinking;
    e.X = static_cast<Integer>(p.x);
    e.Y = static_cast<Integer>(p.y);
    // Type 0 has moved by now but pays nothing; for the others the price uses the new position.
    if (e.ElType == 0) return;
    if (side == kPlayerSide)
        PayMoveMana(f.oCitadelX, f.oCitadelY, e.X, e.Y, f.oMana);
    else
        PayMoveMana(f.eCitadelX, f.eCitadelY, e.X, e.Y, f.eMana);
}

bool StoneStands(const Form1& f, int stone) {
    // The range checks come first and guard the array access.
    return stone >= 1 && stone <= f.ManastoneCount &&
           f.Manastones[stone].Standing == StonePresence::Standing;
}

} // namespace zelk
