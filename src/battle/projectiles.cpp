#include "battle/projectiles.h"

#include "battle/destruction.h"
#include "battle/geometry.h"
#include "world/map_size.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zelk {

namespace {

constexpr Long kAlphaStep = 10;
constexpr Long kAlphaRisesUpTo = 10; // frames during which an explosion's alpha rises
constexpr Long kRearmFrame = 6;
constexpr Long kShotExplosionFrames = 16;
constexpr Long kShortExplosionFrames = 8;

// A target box, every edge included.
struct Box {
    int64_t left, top, right, bottom;

    bool Holds(int64_t x, int64_t y) const {
        return x >= left && x <= right && y >= top && y <= bottom;
    }
    // The squared distance from a point to the box's farthest corner.
    double FarthestSquared(double x, double y) const {
        const double dx = std::max(std::abs(x - left), std::abs(x - right));
        const double dy = std::max(std::abs(y - top), std::abs(y - bottom));
        return dx * dx + dy * dy;
    }
};

// What a projectile flies at: the target's position (its aim point is 50 beyond on both
// axes) and its box.
struct Target {
    Long x = 0, y = 0;
    Box box{};
};

Target TargetAt(Long x, Long y, const Rect& size) {
    return {x, y, {x, y, int64_t{x} + size.Right, int64_t{y} + size.Bottom}};
}

ElementTable& Opposing(Form1& f, int side) {
    return side == kPlayerSide ? f.eElements : f.oElements;
}

// A projectile after one step: its launch point, where it is now, the step it just made and
// the unit heading it flies along.
struct FlightStep {
    Long LaunchX = 0, LaunchY = 0;
    Long X = 0, Y = 0;
    Long StepX = 0, StepY = 0;
    double HeadingX = 0, HeadingY = 0;
};

// The projectile cannot land in the box any more while its heading holds: it is off the map
// and flying further off, or it is farther from its launch point than every point of the box
// and is not closing in.
bool FlownPast(const Box& box, const FlightStep& s) {
    const double lx = s.LaunchX, ly = s.LaunchY, vx = s.HeadingX, vy = s.HeadingY;
    const Long px = s.X, py = s.Y;
    if ((px < 0 && vx < 0) || (px > kMapSize && vx > 0) || (py < 0 && vy < 0) ||
        (py > kMapSize && vy > 0))
        return true;
    const double dx = px - lx, dy = py - ly;
    return dx * dx + dy * dy > box.FarthestSquared(lx, ly) && dx * s.StepX + dy * s.StepY >= 0;
}

// One projectile of shooter `a` at a target, recorded in the frame's flights.
void Fly(ElementRecord& a, const Target& t, Flights& flights) {
    const Long launchX = Long{a.X} + kProjectileAim, launchY = Long{a.Y} + kProjectileAim;
    const double angle =
        AngleTo(launchX, launchY, Long{t.x} + kProjectileAim, Long{t.y} + kProjectileAim);
    const Integer fromX = a.ProjX, fromY = a.ProjY;
    a.ProjX = NearestInteger(ArcX(angle, kProjectileSpeed, a.ProjX));
    a.ProjY = NearestInteger(ArcY(angle, kProjectileSpeed, a.ProjY));
    const bool landed = t.box.Holds(a.ProjX, a.ProjY);
    if (landed ||
        FlownPast(t.box, FlightStep{launchX, launchY, a.ProjX, a.ProjY, a.ProjX - fromX,
                                    a.ProjY - fromY, ArcX(angle, 1, 0), ArcY(angle, 1, 0)})) {
        a.RangedHit = true;
        a.ProjectileSpent = true;
        a.ProjX = ClampInteger(launchX);
        a.ProjY = ClampInteger(launchY);
    }
    flights.Shots[static_cast<size_t>(flights.Count++)] = {a.ProjX, a.ProjY};
}

bool Flying(const ElementRecord& a) {
    return a.ElType != 0 && !a.ProjectileSpent;
}

// The projectiles of one side's element in slot `slot` at an element, a stone and a citadel.
void FlyAtElement(Form1& f, int side, int slot, Flights& flights) {
    ElementRecord& a = f.Elements(side)[static_cast<size_t>(slot)];
    if (!Flying(a) || a.RangedTarget < 1 || a.RangedTarget > kMaxElements) return;
    const ElementRecord& t = Opposing(f, side)[static_cast<size_t>(a.RangedTarget)];
    Fly(a, TargetAt(t.X, t.Y, GetElementRect(f, t.ElType)), flights);
}

void FlyAtStone(Form1& f, int side, int slot, Flights& flights) {
    ElementRecord& a = f.Elements(side)[static_cast<size_t>(slot)];
    if (!Flying(a) || a.RangedStone < 1 || a.RangedStone > kMaxManastones) return;
    const ManastoneRecord& s = f.Manastones[static_cast<size_t>(a.RangedStone)];
    Fly(a, TargetAt(s.X, s.Y, f.ManastoneSize), flights);
}

void FlyAtCitadel(Form1& f, int side, int slot, Flights& flights) {
    ElementRecord& a = f.Elements(side)[static_cast<size_t>(slot)];
    if (!Flying(a) || !a.RangedCitadel) return;
    if (side == kPlayerSide)
        Fly(a, TargetAt(f.eCitadelX, f.eCitadelY, f.EnemyCitadelSize), flights);
    else
        Fly(a, TargetAt(f.oCitadelX, f.oCitadelY, f.PlayerCitadelSize), flights);
}

Long Saturated(int64_t v) {
    return static_cast<Long>(
        std::clamp<int64_t>(v, std::numeric_limits<Long>::min(), std::numeric_limits<Long>::max()));
}

// An explosion that runs: a slot in use with an explosion kind. A kind read from a file that
// names no explosion is neither shown nor heard, but runs its course like the short kinds, so
// that its attacker is re-armed.
bool Exploding(const ElementRecord& a) {
    return a.ElType != 0 && a.ExplKind != ExplosionKind::None;
}
bool KnownExplosion(const ElementRecord& a) {
    return a.ExplKind >= ExplosionKind::ShotHit && a.ExplKind <= ExplosionKind::Evaded;
}

void DrawExplosion(const ElementRecord& a, WorldPainter& painter) {
    if (!Exploding(a) || !KnownExplosion(a)) return;
    WorldSprite s;
    s.Picture = WorldPicture::Explosion;
    s.Kind = Stored(a.ExplKind);
    s.Frame = a.ExplFrame;
    s.Alpha = a.ExplTimer;
    s.X = a.ExplX;
    s.Y = a.ExplY;
    painter.Draw(s);
}

void AdvanceExplosion(Form1& f, int side, int slot, StepSounds& sounds) {
    ElementRecord& a = f.Elements(side)[static_cast<size_t>(slot)];
    if (!Exploding(a)) return;
    if (KnownExplosion(a) && side == kPlayerSide) sounds.SndExplosion = 1;
    const Long frame = Long{a.ExplFrame} + 1;
    a.ExplFrame = ClampInteger(frame);
    a.ExplTimer =
        Saturated(int64_t{a.ExplTimer} + (frame <= kAlphaRisesUpTo ? kAlphaStep : -kAlphaStep));
    if (frame == kRearmFrame) {
        a.ProjectileSpent = false;
        if (a.RangedTarget >= 1 && a.RangedTarget <= kMaxElements) {
            const ElementRecord& t = Opposing(f, side)[static_cast<size_t>(a.RangedTarget)];
            f.LastDistance = NearestInteger(Distance(a.X, a.Y, t.X, t.Y));
            if (a.Range < f.LastDistance)
                ClearAttacks(f, slot, side);
            else if (side == kPlayerSide)
                a.SndRanged = 1;
        }
        if (side == kPlayerSide && a.MeleeTarget != 0) a.SndMelee = 1;
    }
    if (frame >=
        (a.ExplKind == ExplosionKind::ShotHit ? kShotExplosionFrames : kShortExplosionFrames)) {
        a.ExplFrame = 0;
        a.ExplKind = ExplosionKind::None;
        a.ExplTimer = 0;
    }
}

} // namespace

Flights AdvanceProjectiles(Form1& f) {
    Flights flights;
    for (int slot = 1; slot <= kMaxElements; ++slot) {
        FlyAtElement(f, kPlayerSide, slot, flights);
        FlyAtElement(f, kComputerSide, slot, flights);
        FlyAtStone(f, kPlayerSide, slot, flights);
        FlyAtStone(f, kComputerSide, slot, flights);
        FlyAtCitadel(f, kPlayerSide, slot, flights);
        FlyAtCitadel(f, kComputerSide, slot, flights);
    }
    return flights;
}

void DrawProjectiles(const Flights& flights, WorldPainter& painter) {
    for (int i = 0; i < flights.Count; ++i) {
        WorldSprite s;
        s.Picture = WorldPicture::Projectile;
        s.X = flights.Shots[static_cast<size_t>(i)].X;
        s.Y = flights.Shots[static_cast<size_t>(i)].Y;
        painter.Draw(s);
    }
}

void DrawExplosions(const Form1& f, WorldPainter& painter) {
    for (int slot = 1; slot <= kMaxElements; ++slot) {
        DrawExplosion(f.oElements[static_cast<size_t>(slot)], painter);
        DrawExplosion(f.eElements[static_cast<size_t>(slot)], painter);
    }
}

StepSounds AdvanceExplosions(Form1& f) {
    StepSounds sounds;
    for (int slot = 1; slot <= kMaxElements; ++slot) {
        AdvanceExplosion(f, kPlayerSide, slot, sounds);
        AdvanceExplosion(f, kComputerSide, slot, sounds);
    }
    return sounds;
}

} // namespace zelk
