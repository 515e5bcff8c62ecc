#pragma once
#include "world/form1.h"

#include <vector>

namespace zelk {

// Mana per pixel of distance from the own citadel, and the surcharges of attack orders.
constexpr int kManaPerPixel = 3;
constexpr int kMeleeAttackSurcharge = 200;
constexpr int kRangedAttackSurcharge = 100;
// Random placements give up after this many further draws.
constexpr int kPlacementAttempts = 150;
// A projectile leaves from this offset of its shooter's position.
constexpr int kProjectileOffset = 50;

// The mana that would be left after a move to a point priced from a citadel:
// mana - 3 x nearest(distance). Nothing is changed.
Single ManaAfterMove(Long citadelX, Long citadelY, Long x, Long y, Single mana);
// Pays that price: mana = mana - 3 x nearest(distance).
void PayMoveMana(Long citadelX, Long citadelY, Long x, Long y, Single& mana);
// The same from a side's own citadel and with its own mana.
Single ManaAfterMove(const WorldState& w, int Side, Long x, Long y);
void PayMoveMana(WorldState& w, int Side, Long x, Long y);

// Width and height of what stands in the world.
struct Size {
    Long W = 0, H = 0;
};
Size ElementSizeOf(const SpriteSizes& sizes, Integer type);
Size ManastoneSizeOf(const SpriteSizes& sizes);
Size CitadelSizeOf(const SpriteSizes& sizes, int Side);
// The top-left corner of a side's citadel.
Long CitadelX(const WorldState& w, int Side);
Long CitadelY(const WorldState& w, int Side);

// 1 if the rectangle (x, y, x + w, y + h) meets any footprint on the map: the elements of
// both sides (the mover, slot ElementNum of side Side, left out), every manastone slot and
// the two citadels; else 0. A new element or stone passes slot 0 and side 0.
int IsBlocked(const Form1& f, Long x, Long y, Long w, Long h, int ElementNum, int Side);
// A footprint on the map: its top-left corner and size.
struct Footprint {
    Long X, Y;
    Size S;
};
// The footprints IsBlocked tests (the mover left out) that meet the rectangle (x, y, w, h):
// all that can block a placement lying wholly inside it. Gathered once, they answer many
// tests of such placements quickly.
std::vector<Footprint> FootprintsMeeting(const Form1& f, Long x, Long y, Long w, Long h,
                                         int ElementNum, int Side);
// The footprints that can block a mover of that size placed at any point of the square
// (sides inclusive, in whichever order they come).
std::vector<Footprint> FootprintsMeetingPlacements(const Form1& f, const Rect& square, Size mover,
                                                   int ElementNum, int Side);
// IsBlocked against footprints gathered so: true when (x, y, w, h) meets one of them.
bool MeetsAny(const std::vector<Footprint>& near, Long x, Long y, Long w, Long h);
// 1 if none of the element's six target fields is set.
int IsIdle(const ElementRecord& e);
int IsIdle(const Form1& f, int ElementNum); // the player's element
// Standing manastones of a side.
int CountStones(const WorldState& w, int Side);

// An element sinks where it stands and rises at (x, y).
void PlaceSinking(ElementRecord& e, Long x, Long y);

// The walks that bring a melee attacker next to its target; each places the mover at the last
// free point of one clockwise round of the target. The player's walks raise cue 1 when no
// point was free; the computer's end silently. They return whether a point was free.
bool oElementsPos(Form1& f, int ElementNum, int TargetNum);
bool oBuildingsPos(Form1& f, int ElementNum, int StoneNum);
bool oCitadelPos(Form1& f, int ElementNum);
bool eElementPos(Form1& f, int ElementNum, int TargetNum);
bool eBuildingPos(Form1& f, int ElementNum, int StoneNum);
bool eCitadelPos(Form1& f, int ElementNum);

// Moves a ranged element of a side to a random free point of the square of its range around
// the target point, paid from its own citadel; nothing when no free point turns up in 150
// further draws or the side could not pay.
void AiGetInRange(Form1& f, int ElementNum, Long TargetX, Long TargetY, int Side);

// The scatter square of random placements pulled in from the map's edges: a side within 200 of
// an edge moves to the Water picture's size from it. The result is never inverted (left <=
// right, top <= bottom).
Rect PullInFromEdges(const SpriteSizes& sizes, Rect square);
// A random point of a square: left + nearest(r1 (right - left)), top + nearest(r2 ...).
void DrawPoint(Random& rng, const Rect& square, Long& x, Long& y);

} // namespace zelk
