#include "battle/animation.h"

#include "world/element_catalogue.h"

#include <algorithm>
#include <limits>

namespace zelk {

namespace {

constexpr Long kAttackFrames = 16;
constexpr Long kBlowFrame = 8;
// A stone under construction loops its frames 8..17 (counter 7..16) once it has risen.
constexpr Long kConstructionFrames = 16;
constexpr Long kConstructionLoopStart = 7;
constexpr Long kGlowOffsetX = 129, kGlowOffsetY = 119;
constexpr Long kGlowAlpha = 160;

// Types 1 to 9 rise, sink and attack; Creation and Oblivion stand still.
bool Animated(Integer type) {
    return type >= kFire && type <= kQuake;
}

// The rise or sink of an element that is not fighting: its move frame and phase.
struct RiseAndSink {
    Integer frame;
    ElementPhase phase;
};

// The rise or sink after this frame's step: a rise counts up to the standing frame, a sink
// counts down and turns into the rise at the new place once it reaches frame 1.
RiseAndSink Stepped(const ElementRecord& e) {
    RiseAndSink next{e.AnimFrame, e.AnimPhase};
    if (e.AnimFrame >= StandingFrame(e.ElType)) return next;
    if (e.AnimPhase == ElementPhase::Rising) {
        next.frame = static_cast<Integer>(e.AnimFrame + 1);
    } else if (e.AnimPhase == ElementPhase::Sinking) {
        // A sink that starts at frame 1 or below (a value from a file) ends at once instead
        // of counting down for ever.
        next.frame = static_cast<Integer>(
            std::max<Long>(Long{e.AnimFrame} - 1, std::numeric_limits<Integer>::min()));
        if (next.frame <= 1) next.phase = ElementPhase::Rising;
    }
    return next;
}

WorldSprite ElementSprite(WorldPicture picture, int side, Integer type, Long frame, Long x,
                          Long y) {
    WorldSprite s;
    s.Picture = picture;
    s.Side = static_cast<Integer>(side);
    s.Kind = type;
    s.Frame = frame;
    s.X = x;
    s.Y = y;
    return s;
}

// One element of types 1 to 9.
void DrawAnimatedElement(const ElementRecord& e, int side, WorldPainter& painter) {
    if (e.Fighting) {
        painter.Draw(
            ElementSprite(WorldPicture::ElementAttack, side, e.ElType, e.AttackFrame, e.X, e.Y));
        return;
    }
    const Integer standing = StandingFrame(e.ElType);
    if (e.AnimFrame < standing) {
        if (e.AnimPhase == ElementPhase::Rising)
            painter.Draw(
                ElementSprite(WorldPicture::ElementMove, side, e.ElType, e.AnimFrame, e.X, e.Y));
        if (e.AnimPhase == ElementPhase::Sinking)
            painter.Draw(ElementSprite(WorldPicture::ElementMove, side, e.ElType, e.AnimFrame,
                                       e.OldX, e.OldY));
    }
    // Standing once this frame's step is done: in the frame in which the rise ends, on top
    // of its last move frame.
    if (Stepped(e).frame == standing)
        painter.Draw(ElementSprite(WorldPicture::ElementStanding, side, e.ElType, 0, e.X, e.Y));
}

void AdvanceAnimatedElement(ElementRecord& e) {
    if (e.Fighting) {
        // Counted in 32 bits, so that a counter read from a file never wraps.
        Long next = Long{e.AttackFrame} + 1;
        if (next == kBlowFrame) e.MeleeBlow = true;
        if (next > kAttackFrames) next = 1;
        e.AttackFrame = static_cast<Integer>(next);
        return;
    }
    const RiseAndSink next = Stepped(e);
    e.AnimFrame = next.frame;
    e.AnimPhase = next.phase;
}

void DrawSide(const ElementTable& table, Integer count, int side, WorldPainter& painter) {
    const int last = std::min<int>(count, kMaxElements);
    for (int slot = 1; slot <= last; ++slot) {
        const ElementRecord& e = table[static_cast<size_t>(slot)];
        if (Animated(e.ElType)) {
            DrawAnimatedElement(e, side, painter);
        } else if ((e.ElType == kCreation || e.ElType == kOblivion) && side == kPlayerSide) {
            // Creation and Oblivion stand still; the computer's are not shown at all.
            painter.Draw(ElementSprite(WorldPicture::ElementStanding, side, e.ElType, 0, e.X, e.Y));
        }
    }
}

void AdvanceSide(ElementTable& table, Integer count) {
    const int last = std::min<int>(count, kMaxElements);
    for (int slot = 1; slot <= last; ++slot) {
        ElementRecord& e = table[static_cast<size_t>(slot)];
        if (Animated(e.ElType)) AdvanceAnimatedElement(e);
    }
}

WorldSprite BuildingSprite(WorldPicture picture, Long x, Long y) {
    WorldSprite s;
    s.Picture = picture;
    s.X = x;
    s.Y = y;
    return s;
}

} // namespace

void DrawElements(const Form1& f, WorldPainter& painter) {
    DrawSide(f.oElements, f.oElementCount, kPlayerSide, painter);
    DrawSide(f.eElements, f.eElementCount, kComputerSide, painter);
}

void AdvanceElements(Form1& f) {
    AdvanceSide(f.oElements, f.oElementCount);
    AdvanceSide(f.eElements, f.eElementCount);
}

void DrawBuildings(const Form1& f, WorldPainter& painter) {
    for (int slot = 1; slot <= kMaxManastones; ++slot) {
        const ManastoneRecord& s = f.Manastones[static_cast<size_t>(slot)];
        if (s.Standing != StonePresence::Standing) continue;
        WorldSprite sprite = BuildingSprite(
            s.Building ? WorldPicture::ManastoneConstruction : WorldPicture::Manastone, s.X, s.Y);
        sprite.Side = s.Owner;
        if (s.Building) sprite.Frame = Long{s.BuildFrame} + 1;
        painter.Draw(sprite);
    }
}

void AdvanceBuildings(Form1& f) {
    for (int slot = 1; slot <= kMaxManastones; ++slot) {
        ManastoneRecord& s = f.Manastones[static_cast<size_t>(slot)];
        if (s.Standing != StonePresence::Standing || !s.Building) continue;
        Long next = Long{s.BuildFrame} + 1;
        if (next > kConstructionFrames) next = kConstructionLoopStart;
        s.BuildFrame = static_cast<Integer>(next);
    }
}

void CitadelDraw(const Form1& f, WorldPainter& painter) {
    if (f.oCitadelFrame == 1) {
        painter.Draw(BuildingSprite(WorldPicture::PlayerCitadel, f.oCitadelX, f.oCitadelY));
        if (f.OptCitadelGlow) {
            WorldSprite glow = BuildingSprite(WorldPicture::CitadelGlow, f.oCitadelX + kGlowOffsetX,
                                              f.oCitadelY + kGlowOffsetY);
            glow.Side = kPlayerSide;
            glow.Alpha = kGlowAlpha;
            painter.Draw(glow);
        }
    }
    if (f.eCitadelFrame == 1)
        painter.Draw(BuildingSprite(WorldPicture::EnemyCitadel, f.eCitadelX, f.eCitadelY));
}

} // namespace zelk
