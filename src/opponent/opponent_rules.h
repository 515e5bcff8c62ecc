#pragma once
#include "battle/movement.h"
#include "world/form1.h"

#include <optional>

namespace zelk {

// The conventions the computer's rules share: zones around a centre, random and free random
// points, affordable points, strengths and moves. Every rule of the opponent goes through
// these, so that every random draw comes from the one generator in one order.

struct MapPoint {
    int x = 0;
    int y = 0;
    bool operator==(const MapPoint&) const = default;
};

Size WaterSize(const Form1& f);

// Centres: position plus half the size, the halves with the fraction dropped.
MapPoint CitadelMapCentre(const Form1& f, int side);
MapPoint StoneMapCentre(const Form1& f, int stone);
MapPoint ElementMapCentre(const Form1& f, const ElementRecord& e);

// The zone of half-size s around a centre, pulled in from the map's edges by `margin`
// (the Water size unless a rule names another).
Rect ZoneAround(MapPoint centre, int s, Size margin);
// Position (the top-left corner) inside a zone, both bounds included.
bool InZone(const Rect& zone, int x, int y);

// left + nearest(r1 * (right - left)), top + nearest(r2 * (bottom - top)).
MapPoint RandomPointIn(Form1& f, const Rect& zone);

// A random point of the zone at which a footprint of `size` is free; redraws at most 150
// times. `ElementNum`/`Side` name the mover left out of the test (0, 0 for none).
std::optional<MapPoint> FreeRandomPoint(Form1& f, const Rect& zone, Size size, int ElementNum,
                                        int Side);

// The rules price a point this far to the right of the one they aim at.
constexpr int kPricePointOffset = 220;
// The computer can pay the distance from its citadel to the point and keep some mana.
bool AffordableForComputer(const Form1& f, MapPoint p);
bool AffordableFor(const Form1& f, int side, MapPoint p);

// The sum of Life over the live elements of a side that lie in a zone, in 32 bits.
long StrengthInZone(const Form1& f, int side, const Rect& zone);

// Moves an element of a side to a point, as a walk does: its attacks cleared, the sink
// animation started at the old place, then paid from its own citadel when it is not empty.
void MoveElementTo(Form1& f, int side, int slot, MapPoint p);

// The player's or the computer's element in a slot.
ElementRecord& Element(Form1& f, int side, int slot);
const ElementRecord& Element(const Form1& f, int side, int slot);

// A manastone slot that holds a standing stone (slots above the count hold none).
bool StoneStands(const Form1& f, int stone);

} // namespace zelk
