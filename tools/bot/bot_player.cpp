#include "tools/bot/bot_player.h"

#include "battle/mana.h"
#include "battle/movement.h"
#include "interface/screen_layout.h"
#include "world/element_catalogue.h"
#include "world/map_size.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zelk::bot {

// The skill levels. The expert has no limits of eye or hand; the others play as people do,
// and the novice with a novice's plan: a stone or two, and groups sent at whatever enemy is
// nearest as soon as they stand. BALANCE.md lists this table; scripts/balance measures it.
const std::array<Skill, 3>& Skills() {
    //                                   reaction APM scatter minimap stones wave group guard
    static const std::array<Skill, 3> kSkills{{{"expert", 0.0, 0, 0, false, 4, 3, 0, 3},
                                               {"average", 0.5, 60, 3, true, 4, 3, 0, 3},
                                               {"novice", 1.0, 30, 5, true, 2, 0, 3, 0}}};
    return kSkills;
}

const Skill& SkillOf(SkillLevel level) {
    return Skills()[static_cast<size_t>(level)];
}

bool SkillByName(const std::string& name, SkillLevel& level) {
    for (size_t k = 0; k < Skills().size(); ++k)
        if (name == Skills()[k].Name) {
            level = static_cast<SkillLevel>(k);
            return true;
        }
    return false;
}

namespace {

constexpr Long kHomeRadius = 400;   // enemies this close to the citadel are fought at once
constexpr Long kStoneGuard = 250;   // ... and this close to one of the player's stones
constexpr Long kGuardedStone = 200; // what an enemy near a stone adds to its distance
constexpr Single kReserve = 400;    // mana kept back from every order
constexpr uint32_t kReorderFrames = 36;

using Point = Point2;

// Frames of game time in `seconds`, at the game's frame length.
uint32_t FramesOf(const Form1& f, double seconds) {
    return static_cast<uint32_t>(std::lround(seconds * 1000.0 / (f.FrameDelay + 4)));
}

Long Dist(Point a, Point b) {
    return static_cast<Long>(std::lround(std::hypot(double(a.X - b.X), double(a.Y - b.Y))));
}

Point ElementCentre(const Form1& f, const ElementRecord& e) {
    Size s = ElementSizeOf(f, e.ElType);
    return {e.X + s.W / 2, e.Y + s.H / 2};
}

Point CitadelCentre(const Form1& f, int side) {
    Size s = CitadelSizeOf(f, side);
    return {CitadelX(f, side) + s.W / 2, CitadelY(f, side) + s.H / 2};
}

Point StoneCentre(const Form1& f, const ManastoneRecord& m) {
    Size s = ManastoneSizeOf(f);
    return {m.X + s.W / 2, m.Y + s.H / 2};
}

bool StoneStands(const ManastoneRecord& m, int owner) {
    return m.Owner == owner && m.Standing == StonePresence::Standing && m.X >= 0;
}

// What the pointer test finds at a map point: the last element of each side, the player's
// citadel or stones, the computer's last stone and its citadel (edges included).
struct Under {
    int Own = 0, Enemy = 0, EnemyStone = 0;
    bool OwnBuilding = false, EnemyCitadel = false;
};

bool Holds(Long left, Long top, const Rect& size, Long x, Long y) {
    return x >= left && x <= left + size.Right && y >= top && y <= top + size.Bottom;
}

Under UnderPoint(const Form1& f, Long x, Long y) {
    Under u;
    for (int i = 1; i <= std::min<int>(f.oElementCount, kMaxElements); ++i) {
        const ElementRecord& e = f.oElements[i];
        if (e.ElType > 0 && Holds(e.X, e.Y, GetElementRect(f, e.ElType), x, y)) u.Own = i;
    }
    for (int i = 1; i <= std::min<int>(f.eElementCount, kMaxElements); ++i) {
        const ElementRecord& e = f.eElements[i];
        if (e.ElType > 0 && Holds(e.X, e.Y, GetElementRect(f, e.ElType), x, y)) u.Enemy = i;
    }
    if (Holds(f.oCitadelX, f.oCitadelY, f.PlayerCitadelSize, x, y)) u.OwnBuilding = true;
    for (int i = 1; i <= kMaxManastones; ++i) {
        const ManastoneRecord& m = f.Manastones[i];
        if (!Holds(m.X, m.Y, f.ManastoneSize, x, y)) continue;
        if (m.Owner == kPlayerSide) u.OwnBuilding = true;
        if (m.Owner == kComputerSide) u.EnemyStone = i;
    }
    if (Holds(f.eCitadelX, f.eCitadelY, f.EnemyCitadelSize, x, y)) u.EnemyCitadel = true;
    return u;
}

enum TargetKind { kTargetElement = 1, kTargetStone = 2, kTargetCitadel = 3 };

// The footprint of a target: top-left corner and size.
struct Box {
    Long X, Y, W, H;
};

Box TargetBox(const Form1& f, int kind, int target) {
    switch (kind) {
    case kTargetElement: {
        const ElementRecord& e = f.eElements[target];
        Size s = ElementSizeOf(f, e.ElType);
        return {e.X, e.Y, s.W, s.H};
    }
    case kTargetStone: {
        Size s = ManastoneSizeOf(f);
        return {f.Manastones[target].X, f.Manastones[target].Y, s.W, s.H};
    }
    default: {
        Size s = CitadelSizeOf(f, kComputerSide);
        return {f.eCitadelX, f.eCitadelY, s.W, s.H};
    }
    }
}

// Whether a right-click at a point orders exactly this attack.
bool HitsTarget(const Under& u, int kind, int target) {
    if (u.Own != 0 || u.OwnBuilding) return false;
    switch (kind) {
    case kTargetElement:
        return u.Enemy == target && u.EnemyStone == 0 && !u.EnemyCitadel;
    case kTargetStone:
        return u.Enemy == 0 && u.EnemyStone == target && !u.EnemyCitadel;
    default:
        return u.Enemy == 0 && u.EnemyCitadel;
    }
}

// The mana a side has left after an order to a point (with the melee surcharge).
Single ManaAfterOrder(const Form1& f, Point to) {
    return ManaAfterMove(f, kPlayerSide, to.X, to.Y) - kMeleeAttackSurcharge;
}

int InventoryLeft(const Form1& f) {
    int n = 0;
    for (int k = 0; k < kInventorySlots; ++k)
        if (f.oInvType[k] > 0) n += std::max<int>(0, f.oInvCount[k]);
    return n;
}

// The players' own point toward the enemy: `d` pixels from the citadel's centre.
Point Toward(Point from, Point to, Long d) {
    double len = std::max(1.0, std::hypot(double(to.X - from.X), double(to.Y - from.Y)));
    return {from.X + static_cast<Long>(std::lround((to.X - from.X) * d / len)),
            from.Y + static_cast<Long>(std::lround((to.Y - from.Y) * d / len))};
}

// A free centre for something of size w x h near `around`, on rings outward, kept `margin`
// from everything and 40 pixels inside the map.
std::optional<Point> FreeSpot(const Form1& f, Point around, Long w, Long h, Long margin,
                              Long minRadius, Long maxRadius) {
    for (Long r = minRadius; r <= maxRadius; r += 30) {
        int steps = std::max<int>(8, static_cast<int>(r / 20));
        for (int k = 0; k < steps; ++k) {
            double a = 2 * M_PI * k / steps;
            Point c{around.X + static_cast<Long>(std::lround(r * std::cos(a))),
                    around.Y + static_cast<Long>(std::lround(r * std::sin(a)))};
            Long x = c.X - w / 2, y = c.Y - h / 2;
            if (x < 40 || y < 40 || x + w > kMapSize - 40 || y + h > kMapSize - 40) continue;
            if (IsBlocked(f, x - margin, y - margin, w + 2 * margin, h + 2 * margin, 0, 0))
                continue;
            return c;
        }
    }
    return std::nullopt;
}

// The map point of a footprint nearest its centre, on a 4-pixel grid, that passes `ok`.
template <typename Ok> std::optional<Point> FindPoint(Box b, Ok ok) {
    std::vector<Point> grid;
    for (Long y = b.Y + 1; y < b.Y + b.H; y += 4)
        for (Long x = b.X + 1; x < b.X + b.W; x += 4)
            if (x >= 0 && y >= 0 && x < kMapSize && y < kMapSize) grid.push_back({x, y});
    Point c{b.X + b.W / 2, b.Y + b.H / 2};
    std::stable_sort(grid.begin(), grid.end(),
                     [&](Point a, Point d) { return Dist(a, c) < Dist(d, c); });
    for (Point q : grid)
        if (ok(q.X, q.Y)) return q;
    return std::nullopt;
}

// The point of a footprint nearest its centre that lies on the map (a walk round a target by
// the edge may leave an element partly off it), or nothing when no useful part is on it.
std::optional<Point> OnMapPoint(Box b) {
    constexpr Long kEdge = 25;
    Point c{std::clamp<Long>(b.X + b.W / 2, kEdge, kMapSize - kEdge),
            std::clamp<Long>(b.Y + b.H / 2, kEdge, kMapSize - kEdge)};
    if (c.X <= b.X || c.X >= b.X + b.W || c.Y <= b.Y || c.Y >= b.Y + b.H) return std::nullopt;
    return c;
}

} // namespace

BotPlayer::BotPlayer(Leaning leaning, SkillLevel skill, uint64_t seed)
    : leaning_(leaning), skill_(&SkillOf(skill)),
      random_(seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(skill) + 1) {}

Point2 BotPlayer::Scatter() {
    const Long r = skill_->AimScatter;
    if (r <= 0) return {};
    // splitmix64, so that the same seed scatters alike with every compiler and library.
    auto next = [this] {
        uint64_t z = (random_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    };
    // A point of the disc of radius r, each equally likely.
    for (;;) {
        const Long dx = static_cast<Long>(next() % uint64_t(2 * r + 1)) - r;
        const Long dy = static_cast<Long>(next() % uint64_t(2 * r + 1)) - r;
        if (dx * dx + dy * dy <= r * r) return {dx, dy};
    }
}

Point2 BotPlayer::Seen(const Plan& p, Point2 c) const {
    if (!skill_->MinimapAttention) return c;
    const Rect& v = p.View;
    if (c.X >= v.Left && c.X < v.Right && c.Y >= v.Top && c.Y < v.Bottom) return c;
    // A minimap pixel covers kMiniMapScale map pixels.
    auto coarse = [](Long m) {
        return static_cast<Long>(std::lround(m / static_cast<double>(kMiniMapScale))) *
               kMiniMapScale;
    };
    return {coarse(c.X), coarse(c.Y)};
}

bool BotPlayer::ScreenPoint(const Plan& p, Long x, Long y) const {
    Long sx, sy;
    return ScreenPoint(p, x, y, sx, sy, false);
}

void BotPlayer::Pointer(Plan& p, Long x, Long y, int settle) {
    const Point2 d = Scatter();
    Move(p, x + d.X, y + d.Y, settle);
}

void BotPlayer::Move(Plan& p, Long x, Long y, int settle) {
    p.Lines.push_back(
        {p.At, std::to_string(p.At) + " mouse " + std::to_string(x) + " " + std::to_string(y)});
    p.At += static_cast<uint32_t>(settle);
}

void BotPlayer::Press(Plan& p, const char* button) {
    p.Lines.push_back({p.At, std::to_string(p.At) + " button " + button + " down"});
    p.Lines.push_back({p.At + 1, std::to_string(p.At + 1) + " button " + button + " up"});
    p.At += 2;
}

void BotPlayer::Key(Plan& p, const char* name) {
    p.Lines.push_back({p.At, std::to_string(p.At) + " key " + name + " down"});
    p.Lines.push_back({p.At + 1, std::to_string(p.At + 1) + " key " + name + " up"});
    p.At += 2;
}

bool BotPlayer::ScreenPoint(const Plan& p, Long x, Long y, Long& sx, Long& sy, bool place) const {
    sx = x - p.View.Left;
    sy = y - p.View.Top;
    if (sx < 20 || sx > 770 || sy < 20 || sy > 590) return false;
    if (sx < 125 && sy < 125) return false;            // the minimap
    if (p.Panel && sy > 465 && sx > 165) return false; // the panel
    if (place && sy > 500 && sx > 190) return false;   // nothing is placed down there
    return true;
}

bool BotPlayer::ShowPoint(Plan& p, Long x, Long y, bool place) {
    Long sx, sy;
    // A point comfortably inside the view needs no jump.
    if (ScreenPoint(p, x, y, sx, sy, place) && sx >= 140 && sx <= 740 && sy >= 60 && sy <= 440)
        return true;
    // The minimap point whose view starts at `want` (an x with the X offset, a y with Y's).
    auto jump = [](Long want, Long base, Long span) {
        return std::clamp<Long>(
            static_cast<Long>(std::lround(want / static_cast<double>(kMiniMapScale))) + base, base,
            base + span / kMiniMapScale);
    };
    auto jumpX = [&](Long want) { return jump(want, kMiniMapViewX, kMapSize - kViewWidth); };
    auto jumpY = [&](Long want) { return jump(want, kMiniMapViewY, kMapSize - kViewHeight); };
    auto viewOf = [](Long mx, Long my) { return MiniMapView(mx, my); };
    Long mx = jumpX(x - 430), my = jumpY(y - 250);
    // The click on the minimap lands off its aim like any other; the clicks after it aim at
    // the view it gave.
    const Point2 off = Scatter();
    Plan trial = p;
    trial.View = viewOf(mx + off.X, my + off.Y);
    if (!ScreenPoint(trial, x, y, sx, sy, place)) {
        // Near the bottom edge the map shows below the panel only when it is hidden; a
        // placement needs the panel, and the strip left of it.
        if (place) {
            mx = jumpX(x - 90);
            trial.View = viewOf(mx + off.X, my + off.Y);
            if (!ScreenPoint(trial, x, y, sx, sy, place)) return false;
        } else {
            trial.Panel = false;
            if (!ScreenPoint(trial, x, y, sx, sy, place)) return false;
        }
    }
    if (p.Panel && !trial.Panel) Key(p, "Space");
    Move(p, mx + off.X, my + off.Y);
    Press(p, "left");
    p.View = trial.View;
    p.Panel = trial.Panel;
    return true;
}

void BotPlayer::ShowPanel(Plan& p) {
    if (p.Panel) return;
    Key(p, "Space");
    p.Panel = true;
}

bool BotPlayer::ElementScreen(const Form1& f, Plan& p) {
    if (f.oFireStock < 1 && f.oWaterStock < 1 && f.oEarthStock < 1) {
        Pointer(p, 765, 570);
        Press(p, "left");
        return true;
    }
    static constexpr Integer kDeathPrice[] = {40, 30, 20}, kLifePrice[] = {30, 20, 10};
    const Integer stocks[] = {f.oFireStock, f.oWaterStock, f.oEarthStock};
    for (int c = 1; c <= 3; ++c) {
        if (stocks[c - 1] < 1) continue;
        bool life = leaning_ == Leaning::Life;
        Integer power = life ? f.oLifePower : f.oDeathPower;
        Integer price = life ? kLifePrice[c - 1] : kDeathPrice[c - 1];
        Long x = 67 * c + (power >= price ? (life ? 300 : 283) : 316);
        Pointer(p, x, 320);
        Press(p, "left");
        return true;
    }
    return false;
}

bool BotPlayer::Summon(const Form1& f, Plan& p) {
    if (p.At < nextSummonTry_ || StandingElements(f, kPlayerSide) >= kMaxElements) return false;
    int slot = -1;
    for (int k = 0; k < kInventorySlots; ++k)
        if (f.oInvType[k] > 0 && f.oInvCount[k] > 0) {
            slot = k;
            break;
        }
    if (slot < 0) return false;
    Point home = CitadelCentre(f, kPlayerSide), enemy = CitadelCentre(f, kComputerSide);
    Size s = ElementSizeOf(f, f.oInvType[slot]);
    auto spot = FreeSpot(f, Toward(home, enemy, 180), s.W, s.H, 6, 0, 700);
    if (!spot || ManaAfterMove(f, kPlayerSide, spot->X, spot->Y) < kReserve) {
        nextSummonTry_ = p.At + 30;
        return false;
    }
    ShowPanel(p);
    if (!ShowPoint(p, spot->X, spot->Y, true)) {
        nextSummonTry_ = p.At + 30;
        return !p.Lines.empty();
    }
    // Scroll the inventory strip until the slot shows among its four icons.
    int first = f.InvFirst;
    while (slot < first) {
        Pointer(p, 322, 557);
        Press(p, "left");
        --first;
    }
    while (slot > first + 3) {
        Pointer(p, 592, 557);
        Press(p, "left");
        ++first;
    }
    Pointer(p, 370 + 60 * (slot - first), 555);
    Press(p, "left");
    Long sx, sy;
    ScreenPoint(p, spot->X, spot->Y, sx, sy, true);
    Pointer(p, sx, sy);
    Press(p, "left");
    nextSummonTry_ = p.At + 6;
    return true;
}

bool BotPlayer::RaiseStone(const Form1& f, Plan& p) {
    if (p.At < nextStoneTry_ || f.oStonePlacing || f.oMana < kManastonePrice + kReserve)
        return false;
    int own = 0;
    for (int i = 1; i <= kMaxManastones; ++i)
        own += f.Manastones[i].Owner == kPlayerSide &&
                       f.Manastones[i].Standing == StonePresence::Standing
                   ? 1
                   : 0;
    if (own >= skill_->StoneGoal || stonesRaised_ >= skill_->StoneGoal + 2) return false;
    Point home = CitadelCentre(f, kPlayerSide), enemy = CitadelCentre(f, kComputerSide);
    Size s = ManastoneSizeOf(f);
    // Near the citadel, as far from the enemy as may be.
    std::optional<Point> spot;
    for (Long r = 150; r <= 600; r += 50)
        for (int k = 0; k < 32; ++k) {
            double a = 2 * M_PI * k / 32;
            Point c{home.X + static_cast<Long>(std::lround(r * std::cos(a))),
                    home.Y + static_cast<Long>(std::lround(r * std::sin(a)))};
            if (!FreeSpot(f, c, s.W, s.H, 20, 0, 0)) continue;
            if (!spot || Dist(c, enemy) > Dist(*spot, enemy)) spot = c;
        }
    nextStoneTry_ = p.At + 60;
    stoneRoom_ = spot.has_value();
    if (!spot) return false;
    ShowPanel(p);
    if (!ShowPoint(p, spot->X, spot->Y, true)) return !p.Lines.empty();
    Pointer(p, 225, 565);
    Press(p, "left");
    Long sx, sy;
    ScreenPoint(p, spot->X, spot->Y, sx, sy, true);
    Pointer(p, sx, sy);
    Press(p, "left");
    ++stonesRaised_;
    return true;
}

bool BotPlayer::Pick(const Form1& f, Plan& p, int slot) {
    const ElementRecord& e = f.oElements[slot];
    Size s = ElementSizeOf(f, e.ElType);
    auto c = OnMapPoint({e.X, e.Y, s.W, s.H});
    if (!c || !ShowPoint(p, c->X, c->Y)) return false;
    // A point of the element that picks it alone.
    auto pick = FindPoint({e.X, e.Y, s.W, s.H}, [&](Long x, Long y) {
        Under u = UnderPoint(f, x, y);
        return u.Own == slot && !u.OwnBuilding && ScreenPoint(p, x, y);
    });
    if (!pick) return false;
    Pointer(p, pick->X - p.View.Left, pick->Y - p.View.Top);
    Press(p, "left");
    return true;
}

bool BotPlayer::Order(const Form1& f, Plan& p, int slot, int kind, int target) {
    Plan trial = p;
    // An order that cannot be given now is not tried again at once.
    lastOrder_[static_cast<size_t>(slot)] = p.At;
    // The element, then a point of the target that the right-click attacks.
    if (!Pick(f, trial, slot)) return false;

    Box b = TargetBox(f, kind, target);
    auto c = OnMapPoint(b);
    if (!c || !ShowPoint(trial, c->X, c->Y)) {
        if (kind == kTargetElement) enemyFailUntil_[static_cast<size_t>(target)] = p.At + 200;
        return false;
    }
    auto aim = FindPoint(b, [&](Long x, Long y) {
        return HitsTarget(UnderPoint(f, x, y), kind, target) && ScreenPoint(trial, x, y);
    });
    if (!aim) {
        // A target that cannot be clicked now (covered, or beyond the view's reach) is left
        // alone for a while rather than tried by every element in turn.
        if (kind == kTargetElement) enemyFailUntil_[static_cast<size_t>(target)] = p.At + 200;
        if (kind == kTargetStone) stoneFailUntil_[static_cast<size_t>(target)] = p.At + 200;
        return false;
    }
    Pointer(trial, aim->X - trial.View.Left, aim->Y - trial.View.Top);
    Press(trial, "right");
    p = trial;
    lastOrder_[static_cast<size_t>(slot)] = p.At;
    return true;
}

bool BotPlayer::Orders(const Form1& f, Plan& p) {
    const Point home = CitadelCentre(f, kPlayerSide);
    const Point enemyHome = CitadelCentre(f, kComputerSide);
    auto ready = [&](int i) {
        const ElementRecord& e = f.oElements[i];
        // An element that a walk left off the map cannot be clicked.
        Size s = ElementSizeOf(f, e.ElType);
        bool onMap = OnMapPoint({e.X, e.Y, s.W, s.H}).has_value();
        // A sinking element is not clicked until it has risen; one that still shows its
        // fight (moved away from it) has risen already.
        return Standing(e) && onMap && IsIdle(e) &&
               (e.AnimPhase != ElementPhase::Sinking || e.Fighting) &&
               p.At >= lastOrder_[i] + kReorderFrames;
    };
    // An enemy that an order may aim at: on the map and not found unclickable lately.
    auto targetable = [&](int t) {
        const ElementRecord& e = f.eElements[t];
        if (!Standing(e) || p.At < enemyFailUntil_[static_cast<size_t>(t)]) return false;
        Size s = ElementSizeOf(f, e.ElType);
        return OnMapPoint({e.X, e.Y, s.W, s.H}).has_value();
    };
    // Defence first: the nearest enemy to home or to a stone, by the nearest idle element.
    int threat = 0;
    Long threatDist = 0;
    for (int t = 1; t <= kMaxElements; ++t) {
        if (!targetable(t)) continue;
        Point c = Seen(p, ElementCentre(f, f.eElements[t]));
        Long d = Dist(c, home);
        bool near = d <= kHomeRadius;
        for (int i = 1; i <= kMaxManastones && !near; ++i)
            if (StoneStands(f.Manastones[i], kPlayerSide))
                near = Dist(StoneCentre(f, f.Manastones[i]), c) <= kStoneGuard;
        if (near && (threat == 0 || d < threatDist)) {
            threat = t;
            threatDist = d;
        }
    }
    auto nearestReady = [&](Point to) {
        int best = 0;
        Long bestDist = 0;
        for (int i = 1; i <= kMaxElements; ++i) {
            if (!ready(i)) continue;
            Long d = Dist(ElementCentre(f, f.oElements[i]), to);
            if (best == 0 || d < bestDist) {
                best = i;
                bestDist = d;
            }
        }
        return best;
    };
    threatened_ = threat != 0;
    if (threat) {
        Point c = ElementCentre(f, f.eElements[threat]);
        if (ManaAfterOrder(f, c) > kReserve / 2)
            if (int i = nearestReady(c); i && Order(f, p, i, kTargetElement, threat)) return true;
    }
    // Home keeps a guard of the idle elements nearest the citadel while the others strike.
    std::vector<std::pair<Long, int>> atHome;
    for (int i = 1; i <= kMaxElements; ++i)
        if (ready(i)) atHome.push_back({Dist(ElementCentre(f, f.oElements[i]), home), i});
    std::sort(atHome.begin(), atHome.end());
    std::array<bool, kMaxElements + 1> guardsHome{};
    const size_t homeGuard = static_cast<size_t>(skill_->HomeGuard);
    for (size_t k = 0; k < atHome.size() && k < homeGuard; ++k)
        if (atHome[k].first <= kHomeRadius)
            guardsHome[static_cast<size_t>(atHome[k].second)] = true;

    // A survival level is won at home: the enemies near it are fought (above) and nothing
    // far away is worth the price.
    const int army = StandingElements(f, kPlayerSide);
    // A small army strikes whole; a larger one leaves its home guard behind.
    auto striker = [&](int j) {
        const bool guard = guardsHome[static_cast<size_t>(j)] && army > int(homeGuard) + 2;
        return ready(j) && !guard;
    };
    int idle = 0;
    for (int i = 1; i <= kMaxElements; ++i)
        idle += striker(i) ? 1 : 0;

    // The target: the citadel, or on a stone objective the nearest, least guarded enemy stone.
    int kind = f.ObjCitadel == 1 ? kTargetCitadel : 0, target = 0;
    Point aim = enemyHome;
    if (f.ObjStones == 1) {
        Long best = 1 << 30;
        for (int i = 1; i <= kMaxManastones; ++i) {
            if (!StoneStands(f.Manastones[i], kComputerSide) ||
                p.At < stoneFailUntil_[static_cast<size_t>(i)])
                continue;
            Point c = StoneCentre(f, f.Manastones[i]);
            // The nearest stone, each enemy within reach of it counting as this much farther:
            // a lightly guarded stone a little farther off is cheaper in elements.
            Long score = Dist(home, c);
            for (int t = 1; t <= kMaxElements; ++t)
                if (Standing(f.eElements[t]) &&
                    Dist(Seen(p, ElementCentre(f, f.eElements[t])), c) <= 450)
                    score += kGuardedStone;
            if (score < best) {
                best = score;
                kind = kTargetStone;
                target = i;
                aim = c;
            }
        }
    }

    // A novice's plan: a group is sent as soon as it stands idle and its orders are paid, at
    // the enemy nearest home (an element, else on a stone objective a stone, else the
    // citadel; on a survival level only elements).
    if (skill_->Group > 0) {
        if (!attacking_) {
            kind = 0;
            aim = enemyHome;
            Long best = 1 << 30;
            for (int t = 1; t <= kMaxElements; ++t) {
                if (!targetable(t)) continue;
                Point c = Seen(p, ElementCentre(f, f.eElements[t]));
                if (Long d = Dist(c, home); d < best) {
                    best = d;
                    kind = kTargetElement;
                    target = t;
                    aim = c;
                }
            }
            if (kind == 0 && f.ObjStones == 1)
                for (int i = 1; i <= kMaxManastones; ++i) {
                    if (!StoneStands(f.Manastones[i], kComputerSide) ||
                        p.At < stoneFailUntil_[static_cast<size_t>(i)])
                        continue;
                    Point c = StoneCentre(f, f.Manastones[i]);
                    if (Long d = Dist(c, home); d < best) {
                        best = d;
                        kind = kTargetStone;
                        target = i;
                        aim = c;
                    }
                }
            if (kind == 0 && f.ObjCitadel == 1) kind = kTargetCitadel;
            const Single cost = f.oMana - ManaAfterOrder(f, aim);
            const int affordable = static_cast<int>(std::max<Single>(0, f.oMana - kReserve) /
                                                    std::max<Single>(1, cost));
            const int need = std::max(1, std::min(skill_->Group, army));
            if (kind == 0 || idle < need || affordable < need) return false;
            attacking_ = true;
            waveLeft_ = skill_->Group;
            groupKind_ = kind;
            groupTarget_ = target;
            groupAim_ = aim;
        }
        kind = groupKind_;
        target = groupTarget_;
        aim = groupAim_;
        // A group whose target has fallen or cannot be clicked is done.
        const size_t t = static_cast<size_t>(target);
        const bool gone =
            (kind == kTargetElement && (!Standing(f.eElements[t]) || p.At < enemyFailUntil_[t])) ||
            (kind == kTargetStone &&
             (!StoneStands(f.Manastones[t], kComputerSide) || p.At < stoneFailUntil_[t]));
        if (gone) {
            attacking_ = false;
            return false;
        }
    }

    // The attack goes in waves: it waits until most stones are raised, the inventory is out
    // and the mana pays for the whole wave at once, then every striker is sent in a burst,
    // so that the wave arrives together instead of one element after another.
    const Single perOrder = f.oMana - ManaAfterOrder(f, aim);
    if (!attacking_ && kind != 0 && idle > 0) {
        int stones = 0;
        for (int i = 1; i <= kMaxManastones; ++i)
            stones += StoneStands(f.Manastones[i], kPlayerSide) ? 1 : 0;
        const bool stonesDone = stones >= skill_->WaveStones ||
                                stonesRaised_ >= skill_->StoneGoal + 2 || !stoneRoom_ ||
                                f.oManaCap < kManastonePrice + kReserve;
        const bool armyDone = InventoryLeft(f) == 0 || army >= 14;
        const int affordable = static_cast<int>(std::max<Single>(0, f.oMana - kReserve) /
                                                std::max<Single>(1, perOrder));
        const bool manaFull = f.oMana >= 0.9f * f.oManaCap;
        const int wave = std::min(idle, affordable);
        if ((stonesDone || threatened_) && armyDone && manaFull && wave > 0) {
            attacking_ = true;
            waveLeft_ = wave;
        }
    }
    if (!attacking_) return false;

    // A wave strikes its target itself (the guards that answer are fought where they come).
    if (kind == 0) return false;
    if (ManaAfterOrder(f, aim) < kReserve) {
        attacking_ = false;
        return false;
    }
    int i = 0;
    Long bestDist = 0;
    for (int j = 1; j <= kMaxElements; ++j) {
        if (!striker(j)) continue;
        Long d = Dist(ElementCentre(f, f.oElements[j]), aim);
        if (i == 0 || d < bestDist) {
            i = j;
            bestDist = d;
        }
    }
    if (i == 0) {
        attacking_ = false;
        return false;
    }
    if (!Order(f, p, i, kind, target)) return false;
    if (--waveLeft_ <= 0) attacking_ = false;
    return true;
}

bool BotPlayer::Battle(const Form1& f, Plan& p) {
    if (Orders(f, p)) return true;
    if (threatened_) return Summon(f, p);
    if (RaiseStone(f, p)) return true;
    return Summon(f, p);
}

void BotPlayer::Decide(const Form1& f, uint32_t frame, std::vector<ScriptLine>& out) {
    if (frame < busyUntil_) return;
    // What it decides on now its hands begin a reaction time later.
    const uint32_t start = frame + FramesOf(f, skill_->ReactionSeconds);
    Plan p{start, f.ViewRect, f.PanelVisible, {}};
    bool acted = false;
    if (f.ElementScreenOn) {
        acted = ElementScreen(f, p);
    } else if (f.BriefingOn || f.EpilogueOn || f.CreditsOn ||
               ((f.LevelWon || f.LevelLost) && !f.BattleOn)) {
        // Past the briefing, the ending and the picture of a decided level (without films).
        Key(p, "Escape");
        p.At += 20;
        acted = true;
    } else if (f.MenuOn && f.MenuPage == MenuScreenPage::Main && !f.GameInProgress) {
        // The main menu: New Game.
        Pointer(p, 286, 237);
        Press(p, "left");
        p.At += 20;
        acted = true;
    } else if (f.BattleOn && f.MapViewOn) {
        acted = Battle(f, p);
    }
    if (!acted) {
        busyUntil_ = frame + 4;
        return;
    }
    int actions = 0;
    for (ScriptLine& line : p.Lines) {
        actions += line.Text.ends_with(" down") ? 1 : 0;
        out.push_back(std::move(line));
    }
    busyUntil_ = p.At;
    // The next gesture waits until the actions of this one fit the skill's rate.
    if (skill_->ActionsPerMinute > 0) {
        budgetFrom_ = std::max(budgetFrom_, start) +
                      static_cast<uint32_t>(actions) * FramesOf(f, 60.0 / skill_->ActionsPerMinute);
        busyUntil_ = std::max(busyUntil_, budgetFrom_);
    }
}

} // namespace zelk::bot
