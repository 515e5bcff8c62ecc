/*
 * Draws the eleven element figures in plain canvas coordinates and lists them, with their picture
 * names, sizes and colours, in one table. A caller takes an entry from Elements(), picks
 * StandingPose() or AttackPose(frame), and calls the entry's figure function, which paints the
 * body back to front and fills in Marks. The ring, eyes and gem are not painted here: Marks only
 * says where they go, so that one body can be finished in either side's colours. Attack movement
 * comes from the pose's swing (below 0 winding up, above 0 striking) and impact, while its time
 * drives looping motion such as flames and ripples. Shapes and noise use fixed seeds, so the same
 * pose gives the same drawing.
 */
#include "figures.h"

#include "render/picture_names.h"

#include <algorithm>
#include <cmath>

namespace forge::sprites {

namespace {

float Lerp(float a, float b, float t) {
    // The weight is not clamped, so a t outside 0 to 1 runs past the end points.
    return a + (b - a) * t;
}
Point Lerp(Point a, Point b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}
// Rest, wound-up and striking positions blended by the swing.
Point Swing(Point rest, Point back, Point strike, float swing) {
    // Both branches give the rest position at swing 0, so a limb passes through it without a jump.
    // For a rest x of 54 and a back x of 60, swing -0.55 gives 54 + 6 * 0.55 = 57.3.
    return swing < 0 ? Lerp(rest, back, -swing) : Lerp(rest, strike, swing);
}
float Swing(float rest, float back, float strike, float swing) {
    // Used for angles too, which are blended as plain numbers with no wrap to the shorter way
    // round. The three values passed in therefore decide which way a limb or blade turns.
    return swing < 0 ? Lerp(rest, back, -swing) : Lerp(rest, strike, swing);
}

Material Mat(Rgba dark, Rgba mid, Rgba light, float spec, float shininess, float noiseScale,
             float noiseAmp, uint32_t seed) {
    // Fields that are not parameters, such as ambient, keep Material's own defaults. Figures that
    // want a softer, self-lit look set ambient on the result afterwards.
    Material m;
    m.dark = dark, m.mid = mid, m.light = light;
    m.spec = spec, m.shininess = shininess;
    m.noiseScale = noiseScale, m.noiseAmp = noiseAmp, m.seed = seed;
    return m;
}

// A star-shaped flash of light for strikes and casts.
void Flash(Canvas& c, float cx, float cy, float r, Rgba outer, Rgba inner, int rays, float turn) {
    // Flashes are scaled by impact or glow, so a fading one shrinks to nothing here instead of
    // leaving a speck.
    if (r <= 0.5f) return;
    std::vector<Point> star;
    // Points alternate between the full radius and 0.38 of it. With 6 rays that makes 12 points 30
    // degrees apart. The bright core, at 0.36 of the radius, stays just inside the notches.
    for (int i = 0; i < rays * 2; ++i) {
        float a = turn + i * kPi / rays;
        float rr = i % 2 ? r * 0.38f : r;
        star.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
    }
    c.FillPolygon(star, outer);
    c.FillCircle(cx, cy, r * 0.36f, inner);
}

// ---- Fire: a flame spirit that hurls fire ----

std::vector<Point> FlameShape(float cx, float base, float height, float halfW, float phase,
                              float sway, int licks) {
    // Both edges are sampled from tip to bottom. The half width swells along a sine until s =
    // 0.72, where it equals halfW, and then closes along a quarter ellipse to zero at s = 1. The
    // two formulas meet at 0.72, so the outline has no step, and the max keeps rounding from
    // giving sqrt a negative number.
    std::vector<Point> left, right;
    const int n = 28;
    for (int i = 0; i <= n; ++i) {
        float s = float(i) / n; // 0 tip, 1 bottom
        float w = s < 0.72f ? halfW * std::pow(std::sin(kPi / 2 * s / 0.72f), 1.25f)
                            : halfW * std::sqrt(std::max(0.0f, 1 - (s - 0.72f) * (s - 0.72f) /
                                                                       (0.28f * 0.28f)));
        // What one edge gains the other loses (lick against 2 - lick), so the flame wriggles
        // sideways but keeps its total width of 2 * w. Both the licks and the sway fade out at the
        // bottom, which holds the base still. A phase that advances by 1 comes back to the same
        // shape.
        float lick = 1 + 0.28f * std::sin(s * licks * kPi + phase * 2 * kPi) * (1 - s);
        float off = sway * std::pow(1 - s, 2) * std::sin(phase * 2 * kPi + s * 3);
        float y = base - height * (1 - s);
        left.push_back({cx + off - w * lick, y});
        right.push_back({cx + off + w * (2 - lick), y});
    }
    // Down the right edge and back up the left, so the points go once round the outline without
    // crossing.
    std::vector<Point> pts(right.begin(), right.end());
    pts.insert(pts.end(), left.rbegin(), left.rend());
    return pts;
}

void FlameLayer(Canvas& c, const std::vector<Point>& shape, float top, float bottom, Rgba hi,
                Rgba lo, uint32_t seed) {
    // Top and bottom set the colour ramp, not the shape, and must differ because their distance is
    // a divisor. Before noise the weight runs from 0.1 at the top to 0.9 at the bottom; parts of
    // the shape outside the range take the nearer end's value.
    PaintPolygon(c, shape, [&](float x, float y) {
        float t = Clamp01((y - top) / (bottom - top));
        float n = Fbm(x * 0.12f, y * 0.09f, seed, 3);
        return Mix(lo, hi, Clamp01(t * 0.8f + (n - 0.5f) * 0.6f + 0.1f));
    });
}

void Fireball(Canvas& c, float x, float y, float r, uint32_t seed) {
    // The caller's radius falls to 0 during the throw, and this makes the ball vanish then.
    if (r < 1) return;
    c.FillCircle(x, y, r, Rgb(200, 55, 15));
    for (int i = 0; i < 7; ++i) {
        // Seven puffs 0.9 radians apart cover 6.3 radians, about one full turn. The seed merely
        // turns this ring. The later, brighter circles shift up and to the left to suggest a hot
        // spot.
        float a = i * 0.9f + seed;
        c.FillCircle(x + std::cos(a) * r * 0.75f, y + std::sin(a) * r * 0.75f - r * 0.2f, r * 0.4f,
                     Rgb(225, 80, 20));
    }
    c.FillCircle(x - r * 0.1f, y - r * 0.1f, r * 0.72f, Rgb(250, 150, 40));
    c.FillCircle(x - r * 0.2f, y - r * 0.2f, r * 0.45f, Rgb(255, 230, 120));
    c.FillCircle(x - r * 0.25f, y - r * 0.25f, r * 0.2f, Rgb(255, 255, 230));
}

void FigFire(Canvas& c, const Pose& p, Marks& m) {
    float ph = p.time;
    // The ring may come out flatter than asked: in a picture 100 high, RingHeight cuts 7 down to
    // 100 - 3 - 91 = 6, which leaves room for the outline.
    m.ring = {37, 91}, m.ringRx = 30, m.ringRy = 7;
    float lean = p.swing > 0 ? 3 * p.swing : -2 * p.swing;
    // Left arm: a tendril of flame.
    Material flameArm =
        Mat(Rgb(170, 40, 10), Rgb(235, 110, 25), Rgb(255, 210, 90), 0, 1, 0.2f, 0.12f, 11);
    flameArm.ambient = 0.45f;
    PaintCapsule(c, 26, 60, 12, 72 + 3 * std::sin(ph * 2 * kPi), 6, 3, flameArm);
    // The body: layered flames from dark red to white-hot.
    float cx = 37 + lean, base = 88, height = 78;
    // Side tongues licking up from the shoulders.
    for (int side = -1; side <= 1; side += 2) {
        // The two tongues mirror each other through side, which flips the sway and the lean. They
        // are painted before the main body so that it covers their roots.
        float tx = cx + side * 15;
        std::vector<Point> tongue = FlameShape(tx, 72, 40 + 4 * std::sin(ph * 2 * kPi + side), 9,
                                               ph + 0.5f * side, 6 * side, 3);
        for (Point& q : tongue) // lean outwards towards the tip
            q.x += side * (72 - q.y) * 0.3f;
        // The outward lean grows with height above y = 72: nothing at the root, 12 pixels at the
        // tip of a tongue 40 high. The colour range stays fixed at 30 to 72 although the tip moves
        // a little with time.
        FlameLayer(c, tongue, 30, 72, Rgb(250, 150, 40), Rgb(160, 35, 10), 8 + side);
    }
    // Three flames go on from large to small, each narrower and brighter than the one before, so
    // the order builds the hot core. Their phases are 0.3 apart, which keeps the layers from
    // licking in step.
    FlameLayer(c, FlameShape(cx, base, height, 23, ph, 5, 5), base - height, base,
               Rgb(250, 150, 40), Rgb(150, 30, 10), 5);
    FlameLayer(c, FlameShape(cx, base - 2, height * 0.78f, 16, ph + 0.3f, 4, 4),
               base - height * 0.78f, base, Rgb(255, 220, 90), Rgb(235, 100, 20), 6);
    FlameLayer(c, FlameShape(cx, base - 4, height * 0.5f, 9, ph + 0.6f, 2, 3), base - height * 0.5f,
               base, Rgb(255, 255, 210), Rgb(255, 190, 70), 7);
    // The face: dark slanted sockets round the eyes and a flickering mouth.
    for (int side = -1; side <= 1; side += 2)
        c.FillEllipse(cx + side * 5.5f, 50.5f, 5, 4, Rgb(130, 30, 8));
    c.FillEllipse(cx, 59, 3.5f, 1.6f + 0.6f * std::sin(ph * 4 * kPi), Rgb(150, 40, 10));
    // The eyes use the same cx as the sockets painted above, so they stay in place when the body
    // leans. Move sockets and eyes together.
    m.eyes = {{cx - 5.5f, 51}, {cx + 5.5f, 51}}, m.eyeR = 2.5f;
    m.gem = {cx, 67}, m.gemR = 3;
    // Right arm holds the fireball: gathered while winding up, hurled at the strike.
    Point hand = Swing({54, 62}, {60, 40}, {58, 50}, p.swing);
    PaintCapsule(c, cx + 9, 60, hand.x, hand.y, 6, 4, flameArm);
    // The ball grows from 3 to 9 while winding up, then shrinks by 14.4 per unit of swing and is
    // gone at 0.625. Frame 7, with swing 0.55, still shows a ball of 1.08; frame 8, with swing 1,
    // shows none. Frame 0 gets a fixed 4.5, and AttackPose is not asked for that frame.
    float ball = p.swing < 0 ? 3 + 6 * -p.swing : std::max(0.0f, 9 - 9 * p.swing * 1.6f);
    Fireball(c, hand.x, hand.y - 3, p.frame == 0 ? 4.5f : ball, 3);
    if (p.impact > 0)
        Flash(c, 52, 48, 16 * p.impact, Rgb(255, 170, 50), Rgb(255, 250, 220), 6, ph * 3);
    // Embers rising around it.
    for (int i = 0; i < 6; ++i) {
        // Each ember has its own starting point in a life that runs from 0 to 1 and wraps. Time
        // advances by one whole life per attack loop, so the embers climb from y = 86 to 16,
        // shrinking as they go, without a jump at the loop's end.
        float u = std::fmod(Hash01(i, 0, 9) + ph, 1.0f);
        float x = 14 + Hash01(i, 1, 9) * 46 + std::sin(u * 6 + i) * 3;
        float y = 86 - u * 70;
        c.FillCircle(x, y, 1.3f * (1 - u) + 0.4f, Rgb(255, 200, 80));
    }
}

// ---- Water: a wave-being that crashes down on its foe ----

void FigWater(Canvas& c, const Pose& p, Marks& m) {
    float ph = p.time;
    m.ring = {97, 137}, m.ringRx = 82, m.ringRy = 10;
    // A positive rise lifts the crest and a negative one lowers it: top is 26 at rest, 24 when
    // fully wound up and 46 at the full strike. Crest, face and gem all hang from top, so they
    // drop together.
    float rise = p.swing < 0 ? 2 * -p.swing : -20 * p.swing; // the crest rears, then crashes
    // Runs from 0.96 when wound up to 1.15 at the strike. The pool below caps its half width at
    // 92, since 86 * 1.15 would be 98.9; its edges then stay between x = 5 and x = 189.
    float spread = p.swing > 0 ? 1 + 0.15f * p.swing : 1 - 0.04f * -p.swing;
    Material water =
        Mat(Rgb(10, 34, 92), Rgb(30, 105, 200), Rgb(150, 215, 255), 0.6f, 22, 0.05f, 0.1f, 21);
    Material foam =
        Mat(Rgb(120, 180, 225), Rgb(205, 235, 250), Rgb(250, 255, 255), 0.2f, 6, 0.3f, 0.08f, 22);
    auto shadeWater = [&](float x, float y, float nx, float nz, float) {
        Rgba c0 = LitColour(water, nx, -0.2f, nz, x, y);
        // Thin caustic ripples.
        float r = std::sin(Fbm(x * 0.04f, y * 0.06f + ph, 23, 3) * 14 + y * 0.2f);
        if (r > 0.93f) c0 = Mix(c0, Rgb(190, 235, 255), 0.5f);
        return c0;
    };
    // The pool it rises from.
    PaintEllipse(c, 97, 128, std::min(86 * spread, 92.0f), 13, water);
    // Arms: waves reaching out, tipped with foam.
    for (int side = -1; side <= 1; side += 2) {
        // The shoulders follow the crest at a third of its drop, so the arms stay joined to the
        // column. The f suffix on these factors matters: a plain int expression from side would be
        // a narrowing conversion inside the braces and would not compile.
        Point sh{97 + side * 24.0f, 74 - rise * 0.3f};
        Point el = Swing({97 + side * 52.0f, 84}, {97 + side * 56.0f, 52}, {97 + side * 54.0f, 112},
                         p.swing);
        Point hand = Swing({97 + side * 70.0f, 70}, {97 + side * 66.0f, 30},
                           {97 + side * 68.0f, 124}, p.swing);
        PaintCapsule(c, sh.x, sh.y, el.x, el.y, 14, 10, water);
        PaintCapsule(c, el.x, el.y, hand.x, hand.y, 10, 6, water);
        PaintEllipse(c, hand.x + side * 2, hand.y - 3, 8, 6, foam);
    }
    // The body: a column of water, wider at the shoulders, flaring into the pool.
    float top = 26 - rise;
    auto profile = [&](float s) {
        // Half widths at fixed heights, with s = 0 at the top and 1 at the pool. The search stops
        // at i = 4, so ks[i + 1] stays in the table even at s = 1. For s = 0.31 it picks i = 1,
        // halfway between the widths 30 and 34.
        const float ks[] = {0, 0.2f, 0.42f, 0.7f, 0.88f, 1};
        const float kw[] = {22, 30, 34, 27, 40, 62};
        int i = 0;
        while (i < 4 && s > ks[i + 1])
            ++i;
        float t = Smooth((s - ks[i]) / (ks[i + 1] - ks[i]));
        // Spread acts on the lower half only: at the strike the foot of the wave bursts outwards
        // while the shoulders keep their width.
        return Lerp(kw[i], kw[i + 1], t) * (s > 0.5f ? spread : 1) *
               (1 + 0.05f * std::sin(s * 18 + ph * 2 * kPi));
    };
    // The sideways sway fades to nothing at s = 1, which keeps the column's foot centred in the
    // pool.
    auto centre = [&](float s) { return 97 + 3 * std::sin(s * 5 + ph * 2 * kPi) * (1 - s); };
    PaintLathe(c, top, 130, profile, centre, shadeWater);
    // The curling crest: a wave breaking over the head from the left to the right.
    Point cc{99, top + 14};
    auto spiral = [&](float t, float off) {
        // With y pointing down, the angle starts at the left (1.05 pi), passes over the top at 1.5
        // pi and curls in below at 2.5 pi, while the radius shrinks from 30 to 14. The off
        // parameter moves a point across the band.
        float a = kPi * (1.05f + 1.45f * t);
        float r = 30 - 16 * t + off;
        return Point{cc.x + std::cos(a) * r * 1.1f, cc.y + std::sin(a) * r - rise * 0.2f};
    };
    // The outer edge is laid forwards and the inner edge backwards, giving one closed outline. The
    // band thins from 22 pixels (12 to -10) at the start to 5 (3 to -2) at the lip.
    std::vector<Point> band;
    const int n = 40;
    for (int i = 0; i <= n; ++i)
        band.push_back(spiral(i / float(n), 12 - 9 * (i / float(n))));
    for (int i = n; i >= 0; --i)
        band.push_back(spiral(i / float(n), -10 + 8 * (i / float(n))));
    PaintPolygon(c, band, [&](float x, float y) {
        // Across the band: lit on its outer (upper-left) side.
        float dx = x - cc.x, dy = y - (cc.y - rise * 0.2f);
        // Dividing by 1.21, which is 1.1 squared, undoes the horizontal stretch of spiral, so d is
        // the distance along the unstretched radius.
        float d = std::sqrt(dx * dx / 1.21f + dy * dy);
        float a = std::atan2(dy, dx / 1.1f);
        // Turns the pixel's angle back into the t of spiral, so the constants here must change
        // with those there. Adding 4 keeps the value positive for fmod. At the very top a is -pi /
        // 2: -0.5 - 1.05 + 4 = 2.45, which wraps to 0.45 and gives t = 0.31; going forwards, 1.05
        // + 1.45 * 0.31 is again about 1.5.
        float t = std::fmod((a / kPi - 1.05f + 4), 2.0f) / 1.45f;
        float mid = 30 - 16 * t + 1;
        // Position across the band, from -1 at the inner side to 1 at the outer, where the band is
        // widest. It serves as the tilt of a rounded surface, with the small term below guarding
        // the division at the centre.
        float u = std::clamp((d - mid) / 11, -1.0f, 1.0f);
        float nx = dx / (d + 1e-3f) * u, ny = dy / (d + 1e-3f) * u;
        Rgba col = LitColour(water, nx, ny, std::sqrt(std::max(0.0f, 1 - u * u)), x, y);
        // Foam begins just past the top of the curl and reaches full strength at u = 0.8.
        if (u > 0.55f && t > 0.35f) col = Mix(col, Rgb(235, 250, 255), Clamp01((u - 0.55f) * 4));
        return col;
    });
    // Foam spray at the breaking lip.
    for (int i = 0; i < 7; ++i) {
        // Seven drops sit along t = 0.78 to 0.99, close to the band's outer edge, and shrink from
        // radius 3 to 1.5 towards the lip.
        Point q = spiral(0.78f + i * 0.035f, 10 - 7 * (0.78f + i * 0.035f));
        c.FillCircle(q.x + 2, q.y, 3 - i * 0.25f, Rgb(235, 250, 255));
    }
    // The face in the hollow under the crest.
    c.FillEllipse(97, top + 26, 15, 9, Rgb(12, 44, 108));
    m.eyes = {{90, top + 26}, {104, top + 26}}, m.eyeR = 3;
    m.gem = {97, top + 52}, m.gemR = 4;
    // Foam on the pool's rim.
    for (int i = 0; i < 22; ++i) {
        // The angles run from 0.05 pi to 0.95 pi, the half of the rim nearer the viewer. The cap
        // of 86, plus the 5 pixel half length of a stroke, keeps the foam within the same bounds
        // as the pool.
        float a = kPi * (0.05f + 0.9f * i / 21.0f);
        float x = 97 + std::cos(a) * std::min(80 * spread, 86.0f), y = 128 + std::sin(a) * 11;
        c.Line(x - 5, y, x + 5, y + std::sin(i * 1.7f + ph * 6) * 1.5f, 2.2f, Rgb(225, 245, 255));
    }
    if (p.impact > 0) {
        Sparks(c, 97, 116, 82 * p.impact, 20 * p.impact,
               {26, 2.6f, Rgb(255, 255, 255), Rgb(150, 215, 255), 24, 0.5f});
        Sparks(c, 36, 124, 24 * p.impact, 12, {10, 3, Rgb(255, 255, 255), Rgb(120, 200, 255), 25});
        Sparks(c, 158, 124, 24 * p.impact, 12, {10, 3, Rgb(255, 255, 255), Rgb(120, 200, 255), 26});
    }
}

// ---- Earth: a boulder golem that slams its fists ----

Material Rock(uint32_t seed) {
    // Neighbouring stones take different seeds so that their grain does not run on from one to the
    // next.
    return Mat(Rgb(55, 40, 28), Rgb(125, 95, 60), Rgb(200, 175, 130), 0.08f, 6, 0.14f, 0.2f, seed);
}
Material Moss() {
    return Mat(Rgb(40, 60, 22), Rgb(90, 125, 50), Rgb(160, 190, 90), 0, 1, 0.35f, 0.25f, 33);
}

void Cracks(Canvas& c, float cx, float cy, float r, Rgba colour, uint32_t seed, int n,
            float width) {
    for (int i = 0; i < n; ++i) {
        // Directions and lengths come from hashes of the index and seed, not from the pose.
        // Measured from the given centre, the cracks thus ride along with a moving body and do not
        // flicker between frames.
        float a = Hash01(i, 5, seed) * 2 * kPi, len = r * (0.4f + 0.5f * Hash01(i, 6, seed));
        float x = cx + std::cos(a) * r * 0.3f, y = cy + std::sin(a) * r * 0.3f;
        for (int k = 0; k < 3; ++k) {
            // Each of the three segments bends at most 0.6 radians away from the crack's main
            // direction a, not from the previous segment, so the line is jagged but keeps its
            // course.
            float a2 = a + (Hash01(i, 7 + k, seed) - 0.5f) * 1.2f;
            float nx = x + std::cos(a2) * len / 3, ny = y + std::sin(a2) * len / 3;
            c.Line(x, y, nx, ny, width, colour);
            x = nx, y = ny;
        }
    }
}

void FigEarth(Canvas& c, const Pose& p, Marks& m) {
    m.ring = {80, 138}, m.ringRx = 64, m.ringRy = 10;
    // Lowers the torso by up to 8 pixels at the strike and lifts it by up to 5 in the wind-up.
    // Head, eyes, gem and shoulders are placed from ty and follow; the legs stay planted.
    float crouch = p.swing > 0 ? 8 * p.swing : -5 * -p.swing;
    Material rock = Rock(41), rock2 = Rock(42), rock3 = Rock(43);
    // Legs.
    PaintCapsule(c, 60, 112, 56, 132, 13, 12, rock2);
    PaintCapsule(c, 100, 112, 104, 132, 13, 12, rock2);
    // Torso and head.
    float ty = 84 + crouch;
    PaintEllipse(c, 80, ty, 43, 38, rock, 0.1f);
    Cracks(c, 80, ty, 36, Rgb(50, 36, 26), 44, 5, 1.4f);
    PaintEllipse(c, 80, ty - 42, 18, 15, rock3);
    PaintEllipse(c, 76, ty - 52, 12, 5, Moss());
    m.eyes = {{73, ty - 41}, {87, ty - 41}}, m.eyeR = 2.6f;
    m.gem = {80, ty - 4}, m.gemR = 4.5f;
    // Arms: both fists overhead when winding up, down on the ground at the strike.
    Point lf = Swing({26, 112}, {46, 18}, {52, 126}, p.swing);
    // The arms come after the torso and head so that raised or falling fists pass in front of
    // them. The shoulder stones and fists then cover the ends of the arm capsules.
    Point rf = Swing({134, 112}, {114, 18}, {108, 126}, p.swing);
    Point ls = {40, ty - 22}, rs = {120, ty - 22};
    PaintCapsule(c, ls.x, ls.y, lf.x, lf.y, 13, 11, rock2);
    PaintCapsule(c, rs.x, rs.y, rf.x, rf.y, 13, 11, rock2);
    PaintEllipse(c, ls.x, ls.y, 18, 16, rock3);
    PaintEllipse(c, rs.x, rs.y, 18, 16, rock);
    PaintEllipse(c, ls.x - 2, ls.y - 11, 11, 5, Moss());
    PaintEllipse(c, rs.x + 1, rs.y - 11, 11, 5, Moss());
    PaintEllipse(c, lf.x, lf.y, 16, 14, rock);
    PaintEllipse(c, rf.x, rf.y, 16, 14, rock3);
    if (p.impact > 0) {
        Sparks(c, 80, 132, 72 * p.impact, 9 * p.impact,
               {24, 3.2f, Rgb(200, 175, 130), Rgb(110, 85, 55), 45, 0.4f});
        Sparks(c, 80, 118, 60 * p.impact, 24 * p.impact,
               {10, 2.2f, Rgb(170, 150, 110), Rgb(90, 70, 45), 46, 0.8f});
    }
}

// ---- Lava: a hunched molten brute ----

void Veins(Canvas& c, float x0, float y0, float x1, float y1, float shift) {
    // Glowing cracks in the basalt: thin bands of noise, brighter at their centre.
    for (int y = std::max(0, int(y0)); y < std::min(c.Height(), int(y1)); ++y)
        for (int x = std::max(0, int(x0)); x < std::min(c.Width(), int(x1)); ++x) {
            // Works on the finished pixels in canvas coordinates, so it must run after the parts
            // it should mark, and the alpha test keeps it off the empty background. The loop
            // bounds are clipped to the canvas.
            Rgba& px = c.At(x, y);
            if (px.a < 0.5f) continue;
            float n = Fbm(x * 0.07f, y * 0.07f + shift, 51, 3);
            float d = std::abs(n - 0.5f);
            // The glow follows the line where the noise crosses 0.5. At the centre k is 1, and it
            // falls to 0 at a distance of 0.035; a distance of 0.014 gives k = 0.6 and an almost
            // full blend of 0.96.
            if (d < 0.035f) {
                float k = 1 - d / 0.035f;
                px = Mix(px, Mix(Rgb(230, 60, 10), Rgb(255, 220, 90), k * k), Clamp01(k * 1.6f));
            }
        }
}

void FigLava(Canvas& c, const Pose& p, Marks& m) {
    m.ring = {60, 120}, m.ringRx = 50, m.ringRy = 8;
    Material basalt =
        Mat(Rgb(24, 18, 18), Rgb(58, 44, 40), Rgb(120, 95, 80), 0.12f, 10, 0.12f, 0.18f, 61);
    Material basalt2 = basalt;
    basalt2.seed = 62;
    float hunch = p.swing > 0 ? 6 * p.swing : -4 * -p.swing;
    PaintCapsule(c, 44, 96, 40, 114, 11, 10, basalt2);
    PaintCapsule(c, 76, 96, 80, 114, 11, 10, basalt2);
    // The left arm hangs as a club.
    PaintCapsule(c, 30, 60 + hunch, 20, 96, 10, 9, basalt);
    PaintEllipse(c, 19, 101, 12, 11, basalt2);
    PaintEllipse(c, 60, 68 + hunch, 36, 30, basalt, 0.15f);
    // The head moves 1.4 times as far as the body, 8.4 pixels against 6 at the full strike, so the
    // brute ducks into the blow. Mouth and eyes repeat the factor and must keep it.
    PaintEllipse(c, 58, 47 + hunch * 1.4f, 16, 13, basalt2);
    // Glowing mouth.
    c.FillEllipse(58, 55 + hunch * 1.4f, 7, 3, Rgb(255, 120, 30));
    c.FillEllipse(58, 55 + hunch * 1.4f, 4, 1.6f, Rgb(255, 230, 120));
    m.eyes = {{52, 45 + hunch * 1.4f}, {64, 45 + hunch * 1.4f}}, m.eyeR = 2.4f;
    m.gem = {62, 76 + hunch}, m.gemR = 3.5f;
    // The right fist: raised high, then smashed down before it.
    Point sh = {88, 56 + hunch};
    Point fist = Swing({98, 100}, {84, 17}, {74, 112}, p.swing);
    PaintCapsule(c, sh.x, sh.y, fist.x, fist.y, 11, 10, basalt);
    PaintEllipse(c, sh.x, sh.y, 15, 13, basalt2);
    PaintEllipse(c, fist.x, fist.y, 14, 13, basalt);
    // Runs once body, head and fist are all painted, so the cracks cross them as one surface. Time
    // slides the noise, which makes the cracks creep.
    Veins(c, 0, 0, float(c.Width()), 120, p.time * 0.6f);
    // Magma drips.
    for (int i = 0; i < 4; ++i) {
        // Two whole falls per attack loop; a whole number is needed for the drips to join up at
        // the loop's end.
        float u = std::fmod(Hash01(i, 0, 63) + p.time * 2, 1.0f);
        c.FillCircle(30 + i * 17.0f, 80 + u * 30, 1.6f, Rgb(255, 140, 40));
    }
    if (p.impact > 0) {
        Sparks(c, 72, 108, 40 * p.impact, 9 * p.impact,
               {18, 2.6f, Rgb(255, 230, 120), Rgb(230, 80, 20), 64, 0.6f});
        Flash(c, 74, 112, 18 * p.impact, Rgb(255, 120, 30), Rgb(255, 240, 170), 7, 0.3f);
    }
}

// ---- Ice: a crystal archer ----

Material IceMat(uint32_t seed) {
    return Mat(Rgb(45, 105, 165), Rgb(150, 215, 245), Rgb(240, 252, 255), 0.8f, 24, 0.09f, 0.08f,
               seed);
}

// A crystal prism between two points: two facets, lit and shaded.
void Prism(Canvas& c, Point a, Point b, float wa, float wb, uint32_t seed) {
    // The two points must differ, since their distance is a divisor below.
    float dx = b.x - a.x, dy = b.y - a.y, l = std::sqrt(dx * dx + dy * dy);
    float px = -dy / l, py = dx / l;
    Point a0{a.x + px * wa, a.y + py * wa}, a1{a.x - px * wa, a.y - py * wa};
    Point b0{b.x + px * wb, b.y + py * wb}, b1{b.x - px * wb, b.y - py * wb};
    // The ends are pointed, so a prism reaches wa beyond a and wb beyond b. From {61, 46} to {61,
    // 24} with widths 8 and 5, the tips lie at y = 54 and y = 19.
    Point tipA{a.x - dx / l * wa, a.y - dy / l * wa}, tipB{b.x + dx / l * wb, b.y + dy / l * wb};
    Material m = IceMat(seed);
    // The two halves share the ridge from tip to tip. Their normals lean to opposite sides, so one
    // catches the light and the other falls into shade.
    PaintFacet(c, {tipA, a0, b0, tipB}, m, px * 0.7f, py * 0.7f, 0.7f);
    PaintFacet(c, {tipA, a1, b1, tipB}, m, -px * 0.7f, -py * 0.7f, 0.7f);
    c.Line(tipA.x, tipA.y, tipB.x, tipB.y, 1, Rgb(235, 250, 255));
}

void FigIce(Canvas& c, const Pose& p, Marks& m) {
    m.ring = {61, 130}, m.ringRx = 42, m.ringRy = 8;
    float draw = p.swing < 0 ? -p.swing : 0; // how far the string is drawn
    // A mantle of crystals behind the shoulders.
    Prism(c, {52, 84}, {32, 36}, 9, 4, 81);
    Prism(c, {70, 84}, {84, 40}, 8, 4, 82);
    Prism(c, {61, 80}, {61, 44}, 10, 4, 83);
    Prism(c, {53, 90}, {46, 124}, 8, 5, 71);
    Prism(c, {69, 90}, {76, 124}, 8, 5, 72);
    // Torso: a cut crystal.
    Material ice = IceMat(73);
    // The torso is a fan of five facets round mid. Neighbours share corners, so shifting a named
    // point moves the facets together and opens no gap.
    Point t0{61, 50}, tl{44, 62}, tr{78, 62}, bl{50, 92}, br{72, 92}, mid{61, 72};
    PaintFacet(c, {t0, tl, mid}, ice, -0.5f, -0.5f, 0.7f);
    PaintFacet(c, {t0, tr, mid}, ice, 0.5f, -0.5f, 0.7f);
    PaintFacet(c, {tl, bl, mid}, ice, -0.6f, 0.3f, 0.7f);
    PaintFacet(c, {tr, br, mid}, ice, 0.6f, 0.3f, 0.7f);
    PaintFacet(c, {bl, br, mid}, ice, 0, 0.7f, 0.6f);
    // Head: a shard with a crown of spikes.
    Prism(c, {61, 46}, {61, 24}, 8, 5, 74);
    Prism(c, {55, 30}, {49, 14}, 3, 1.5f, 75);
    Prism(c, {67, 30}, {73, 14}, 3, 1.5f, 76);
    Prism(c, {61, 28}, {61, 8}, 3, 1.5f, 77);
    m.eyes = {{57, 36}, {65, 36}}, m.eyeR = 1.8f;
    m.gem = {61, 66}, m.gemR = 3.5f;
    // The bow in the left hand, the string hand drawing back.
    Point bowHand{90, 58};
    Prism(c, {46, 58}, {82, 58 - draw * 2}, 4, 3, 78); // bow arm
    // Drawing the string deepens the bow's curve by up to 30 percent, while its height stays the
    // same.
    float bend = 1 + draw * 0.3f;
    std::vector<Point> arc;
    for (int i = 0; i <= 12; ++i) {
        float a = -1.1f + 2.2f * i / 12;
        arc.push_back({bowHand.x + std::cos(a) * 8 * bend, bowHand.y + std::sin(a) * 32});
    }
    for (size_t i = 0; i + 1 < arc.size(); ++i)
        c.Line(arc[i].x, arc[i].y, arc[i + 1].x, arc[i + 1].y, 4, Rgb(120, 200, 240));
    for (size_t i = 0; i + 1 < arc.size(); ++i)
        c.Line(arc[i].x - 1, arc[i].y, arc[i + 1].x - 1, arc[i + 1].y, 1.5f, Rgb(240, 252, 255));
    // The string's middle moves from x = 92 at rest to 66 at full draw. The string hand and the
    // arrow's tail use this same point, so all three move together.
    float sx = bowHand.x + 2 - draw * 26;
    c.Line(arc.front().x, arc.front().y, sx, bowHand.y, 1, Rgb(220, 240, 255));
    c.Line(arc.back().x, arc.back().y, sx, bowHand.y, 1, Rgb(220, 240, 255));
    Prism(c, {70, 62}, {sx, bowHand.y}, 4, 3, 79); // string arm
    // The arrow shows in attack frames 2 to 6. Frame 1, with a draw of 0.08, is below the limit,
    // and from frame 7 the arrow has left the string.
    if (p.swing <= 0 && p.frame != 0 && draw > 0.2f)
        Prism(c, {sx, bowHand.y}, {sx + 34, bowHand.y}, 2, 2, 80); // the shard arrow
    if (p.impact > 0)
        Flash(c, 100, 56, 16 * p.impact, Rgb(170, 230, 255), Rgb(255, 255, 255), 4, 0.4f);
}

// ---- Metal: a knight-construct with sword and shield ----

Material Steel(uint32_t seed) {
    return Mat(Rgb(50, 55, 68), Rgb(140, 150, 165), Rgb(230, 236, 245), 0.9f, 30, 0.2f, 0.05f,
               seed);
}

void FigMetal(Canvas& c, const Pose& p, Marks& m) {
    m.ring = {57, 125}, m.ringRx = 44, m.ringRy = 8;
    Material steel = Steel(81), steel2 = Steel(82);
    Material brass =
        Mat(Rgb(90, 60, 20), Rgb(200, 160, 80), Rgb(255, 235, 170), 0.8f, 20, 0.2f, 0.05f, 83);
    float lean = p.swing > 0 ? 3 * p.swing : -2 * -p.swing;
    // Legs.
    PaintCapsule(c, 48, 92, 45, 116, 8, 7, steel2);
    PaintCapsule(c, 66, 92, 69, 116, 8, 7, steel2);
    PaintEllipse(c, 43, 119, 9, 5, steel);
    PaintEllipse(c, 71, 119, 9, 5, steel);
    // Sword arm behind when wound up.
    Point hand = Swing({86, 86}, {76, 32}, {80, 92}, p.swing);
    // Falls from 1.2 through 0 to -2.5, so the blade rises past the horizontal to point up and
    // back. The blade is 23 long when it points straight right and 30 when it points away to the
    // left. At swing -0.3 the angle is 0.09, close to the shortest.
    float bladeA = Swing(1.2f, -2.5f, 0.9f, p.swing); // radians from the x axis
    // Foreshortened while it points to the side, so the swing stays inside the frame.
    float blade = 30 - 7 * std::max(0.0f, std::cos(bladeA));
    Point tip{hand.x + std::cos(bladeA) * blade, hand.y + std::sin(bladeA) * blade};
    // Defined here but called after the sword arm is painted, so that hilt and blade lie over the
    // hand.
    auto sword = [&] {
        Point guardA{hand.x + std::cos(bladeA + kPi / 2) * 7,
                     hand.y + std::sin(bladeA + kPi / 2) * 7};
        Point guardB{hand.x - std::cos(bladeA + kPi / 2) * 7,
                     hand.y - std::sin(bladeA + kPi / 2) * 7};
        c.Line(hand.x, hand.y, tip.x, tip.y, 5, Rgb(120, 130, 145));
        c.Line(hand.x, hand.y, tip.x, tip.y, 2, Rgb(235, 240, 250));
        c.Line(guardA.x, guardA.y, guardB.x, guardB.y, 3.5f, Rgb(200, 160, 80));
        c.FillCircle(hand.x - std::cos(bladeA) * 6, hand.y - std::sin(bladeA) * 6, 2.5f,
                     Rgb(200, 160, 80));
    };
    if (p.impact > 0) {
        // The arc of the swing.
        for (int i = 0; i < 10; ++i) {
            // Ten short chords run from -2.2 to 0.5 radians round (70, 70). They are painted
            // before the torso, which hides the part of the trail behind it, and grow thinner as
            // impact fades.
            float a0 = -2.2f + i * 0.27f, a1 = a0 + 0.27f;
            float r = 36;
            c.Line(70 + std::cos(a0) * r, 70 + std::sin(a0) * r, 70 + std::cos(a1) * r,
                   70 + std::sin(a1) * r, 4 * p.impact, Rgb(200, 225, 255));
        }
    }
    // Torso, skirt and shoulders.
    float ty = 70 + lean;
    // The skirt's waist moves with the lean while its hem stays at y = 100 above the planted feet.
    // The shading normal is made up from the distance to the middle, which makes the flat shape
    // look round.
    PaintPolygon(
        c, {{40, 86 + lean}, {74, 86 + lean}, {80, 100}, {34, 100}},
        [&](float x, float y) { return LitColour(steel2, (x - 57) / 30, 0.2f, 0.9f, x, y); });
    PaintEllipse(c, 57, ty, 22, 22, steel);
    c.Line(57, ty - 18, 57, ty + 18, 1.5f, Rgb(80, 88, 100));
    PaintEllipse(c, 57, 88 + lean, 20, 5, brass);
    PaintEllipse(c, 79, ty - 14, 12, 10, steel2);
    // Helmet with visor.
    PaintEllipse(c, 57, ty - 34, 13, 15, steel, 0);
    // The dark slit has to be on the canvas before the eyes are added from Marks, or it would
    // cover them.
    c.FillRect(46, ty - 37, 68, ty - 31, Rgb(22, 22, 30));
    m.eyes = {{52, ty - 34}, {62, ty - 34}}, m.eyeR = 1.9f;
    c.FillPolygon({{55, ty - 49}, {59, ty - 49}, {58, ty - 58}, {56, ty - 58}}, Rgb(200, 160, 80));
    PaintCapsule(c, 78, ty - 12, hand.x, hand.y, 6, 5, steel2);
    sword();
    // Shield on the left arm with the side's gem as its boss.
    PaintEllipse(c, 36, ty - 14, 12, 10, steel2);
    std::vector<Point> shield = {
        {18, 58 + lean}, {46, 58 + lean}, {44, 86 + lean}, {32, 102 + lean}, {20, 86 + lean}};
    // The normal tilts further with distance from (32, 75), so the flat polygon is lit like a
    // bulging plate.
    PaintPolygon(c, shield, [&](float x, float y) {
        return LitColour(steel, (x - 32) / 22, (y - 75) / 40, 0.8f, x, y);
    });
    for (size_t i = 0; i < shield.size(); ++i) {
        const Point& a = shield[i];
        // The modulo joins the last corner to the first and closes the rim.
        const Point& b = shield[(i + 1) % shield.size()];
        c.Line(a.x, a.y, b.x, b.y, 2.5f, Rgb(200, 160, 80));
    }
    c.Line(32, 61 + lean, 32, 98 + lean, 2, Rgb(200, 160, 80));
    c.Line(21, 72 + lean, 43, 72 + lean, 2, Rgb(200, 160, 80));
    // Sits where the two brass bars cross and shares their lean.
    m.gem = {32, 72 + lean}, m.gemR = 4.5f;
}

// ---- Spirit: a floating wisp that shoots light ----

void FigSpirit(Canvas& c, const Pose& p, Marks& m) {
    m.ring = {29, 78}, m.ringRx = 22, m.ringRy = 5;
    float ph = p.time;
    // Lifts and lowers the core, wings, eyes, gem and motes together. The ring and the tail's
    // lower end at y = 72 do not bob, so the tail stretches between them and the core.
    float bob = 2 * std::sin(ph * 2 * kPi);
    float glow = p.swing < 0 ? -p.swing : 0;
    Material wisp =
        Mat(Rgb(70, 45, 140), Rgb(175, 140, 245), Rgb(245, 235, 255), 0.6f, 10, 0.1f, 0.1f, 91);
    wisp.ambient = 0.35f;
    // The tail trailing to the ground.
    PaintLathe(
        c, 36 + bob, 72, [&](float s) { return 12 * (1 - s) * (1 - s) + 1.5f; },
        [&](float s) { return 29 + 4 * std::sin(s * 6 + ph * 2 * kPi) * s; },
        [&](float x, float y, float nx, float nz, float) {
            // The tail narrows from a half width of 13.5 to 1.5, and its sideways wave is zero at
            // the top, where it must stay joined to the core.
            return LitColour(wisp, nx, 0, nz, x, y);
        });
    // Wings of light.
    PaintEllipse(c, 14, 34 + bob, 9, 4, wisp, -0.6f + 0.2f * std::sin(ph * 4 * kPi));
    PaintEllipse(c, 44, 34 + bob, 9, 4, wisp, 0.6f - 0.2f * std::sin(ph * 4 * kPi));
    // The glowing core.
    PaintEllipse(c, 29, 34 + bob, 14, 14, wisp);
    c.FillCircle(27, 31 + bob, 7 + glow * 2, Rgb(250, 240, 255));
    c.FillCircle(27, 31 + bob, 4, Rgb(255, 250, 230));
    m.eyes = {{25, 34 + bob}, {33, 34 + bob}}, m.eyeR = 1.8f;
    m.gem = {29, 48 + bob}, m.gemR = 2.5f;
    // Motes of light circling it.
    for (int i = 0; i < 3; ++i) {
        float a = (ph + i / 3.0f) * 2 * kPi;
        float x = 29 + std::cos(a) * 21, y = 40 + bob + std::sin(a) * 7;
        // With y pointing down, a positive sine is the lower, nearer half of the orbit, where the
        // mote is drawn larger for depth.
        c.FillCircle(x, y, std::sin(a) > 0 ? 2.2f : 1.5f, Rgb(250, 240, 255));
    }
    // The bolt gathers at the launching point and flies off to the right.
    if (p.frame > 0) {
        if (glow > 0) {
            Flash(c, 50, 50, 4 + 7 * glow, Rgb(200, 170, 255), Rgb(255, 250, 230), 5, ph * 6);
            // The area of the sparks shrinks as glow grows, from 18 by 16 towards 4 by 4, so light
            // seems to be drawn into one point. The seed changes with the frame, so the sparks
            // differ from frame to frame.
            Sparks(c, 50, 50, 14 * (1 - glow) + 4, 12 * (1 - glow) + 4,
                   {6, 1, Rgb(255, 250, 230), Rgb(190, 160, 250),
                    static_cast<uint32_t>(92 + p.frame)});
        }
        if (p.impact > 0) {
            // At impact 1 the bolt ends at x = 100, far outside the 59 pixel standing width. It
            // relies on attack frames being drawn at their own attackWidth.
            float len = 50 * p.impact;
            c.Line(50, 50, 50 + len, 46, 6 * p.impact + 1, Rgb(190, 160, 250));
            c.Line(50, 50, 50 + len, 46, 2.5f * p.impact + 0.5f, Rgb(255, 250, 235));
            Flash(c, 50, 50, 12 * p.impact, Rgb(210, 190, 255), Rgb(255, 255, 240), 6, 0.2f);
        }
    }
}

// ---- Mist: a hooded wraith of fog ----

void FigMist(Canvas& c, const Pose& p, Marks& m) {
    m.ring = {29, 83}, m.ringRx = 22, m.ringRy = 5;
    float ph = p.time;
    // Moves the hood by up to 3 pixels forwards or 2 back. The robe's centre line scales this by 1
    // - s, so its hem stays over the ring; the gem, lower down than the eyes, takes half the lean.
    float lean = p.swing > 0 ? 3 * p.swing : -2 * -p.swing;
    Material fog =
        Mat(Rgb(45, 70, 68), Rgb(135, 175, 165), Rgb(215, 235, 228), 0.1f, 4, 0.12f, 0.22f, 101);
    fog.ambient = 0.3f;
    // The robe: a hood tapering out into ragged wisps.
    PaintLathe(
        c, 8, 80,
        [&](float s) { return s < 0.3f ? 13 * std::sqrt(s / 0.3f) : 13 + 8 * (s - 0.3f); },
        [&](float s) { return 29 + lean * (1 - s) + 2 * std::sin(s * 9 + ph * 2 * kPi) * s; },
        [&](float x, float y, float nx, float nz, float s) {
            // A tattered hem: wisps hanging down, drifting with the loop.
            if (s > 0.72f) {
                // The noise depends on x and time but not on y, so each column is cut at one
                // height and the hem hangs in strips. A value of 0.5 cuts the column at s = 0.72 +
                // 0.28 * 0.55 = 0.874.
                float wisp = ValueNoise(x * 0.35f + ph * 3, 0.5f, 104);
                if ((s - 0.72f) / 0.28f > wisp * 1.1f) return Transparent;
            }
            // Only the texture position is shifted by time: the fog drifts through the robe while
            // its outline stays put.
            return LitColour(fog, nx, -0.1f, nz, x, y + ph * 20);
        });
    // The dark hollow of the hood.
    c.FillEllipse(29 + lean, 30, 8, 10, Rgb(26, 38, 40));
    m.eyes = {{26 + lean, 30}, {32 + lean, 30}}, m.eyeR = 1.7f;
    m.gem = {29 + lean * 0.5f, 54}, m.gemR = 2.5f;
    // Arms of mist.
    Point hand = Swing({46, 54}, {42, 40}, {52, 44}, p.swing);
    PaintCapsule(c, 36, 44, hand.x, hand.y, 5, 3, fog);
    PaintCapsule(c, 22, 44, 11, 58, 5, 3, fog);
    if (p.frame > 0) {
        float cast = p.swing < 0 ? -p.swing : 0;
        // Skips the tiny negative swings of frames 1 and 16, where the hand is practically at
        // rest.
        if (cast > 0.1f)
            Sparks(c, 52, 44, 6 * cast, 6 * cast,
                   {5, 1.6f, Rgb(230, 255, 245), Rgb(170, 220, 210),
                    static_cast<uint32_t>(102 + p.frame), 0.3f});
        if (p.impact > 0) {
            // The cold breath rolls out to the right.
            for (int i = 0; i < 6; ++i) {
                // Puffs further along travel further for the same impact and are larger. At impact
                // 1 the last one is at x = 94 with radius 9, so the breath widens as it rolls out.
                float d = (i + 1) / 6.0f * p.impact;
                c.FillCircle(50 + d * 44, 46 + std::sin(i * 2.0f) * 4, 3 + 6 * d,
                             Mix(Rgb(215, 245, 235), Rgb(150, 205, 195), d));
            }
            c.FillCircle(52, 46, 5, Rgb(240, 255, 250));
        }
    }
}

// ---- Quake: a horned stone beast that stomps ----

void FigQuake(Canvas& c, const Pose& p, Marks& m) {
    m.ring = {70, 110}, m.ringRx = 64, m.ringRy = 8;
    Material sand =
        Mat(Rgb(80, 52, 24), Rgb(180, 135, 62), Rgb(240, 212, 140), 0.15f, 8, 0.12f, 0.2f, 111);
    Material sand2 = sand;
    sand2.seed = 112;
    Material plate =
        Mat(Rgb(90, 62, 30), Rgb(200, 158, 80), Rgb(250, 228, 160), 0.25f, 10, 0.15f, 0.15f, 116);
    Material horn =
        Mat(Rgb(70, 62, 50), Rgb(175, 165, 145), Rgb(245, 240, 225), 0.5f, 14, 0.3f, 0.08f, 113);
    // Front legs and head take the full value, up to 17 up and 4 down, the body and back plates
    // take half, and the hind legs take none. The beast thus seems to tip up on its hind legs.
    float rear = p.swing < 0 ? 17 * -p.swing : -4 * p.swing; // front rises, then slams
    // Hind legs, body, front legs.
    PaintCapsule(c, 28, 70, 24, 102, 11, 10, sand2);
    PaintCapsule(c, 112, 70, 116, 102, 11, 10, sand2);
    PaintEllipse(c, 70, 60 - rear * 0.5f, 54, 30, sand, -0.02f);
    // Stone plates along its back.
    for (int i = 0; i < 5; ++i) {
        // The five plates follow the back in a sine arch, 8 pixels higher in the middle, and tilt
        // from -0.3 to 0.3 so that they fan outwards.
        float x = 30 + i * 20.0f, y = 44 - rear * 0.5f - std::sin(i / 4.0f * kPi) * 8;
        PaintEllipse(c, x, y, 13, 9, plate, -0.3f + i * 0.15f);
    }
    PaintCapsule(c, 48, 76 - rear, 46, 103 - rear, 11, 10, sand);
    PaintCapsule(c, 92, 76 - rear, 94, 103 - rear, 11, 10, sand);
    PaintEllipse(c, 46, 104 - rear, 12, 5, sand2);
    PaintEllipse(c, 94, 104 - rear, 12, 5, sand2);
    // Jade veins glowing through the stone.
    for (int y = 0; y < std::min(c.Height(), 112); ++y)
        for (int x = 0; x < std::min(c.Width(), 141); ++x) {
            // Done after the body and legs but before the head and horns, which therefore stay
            // free of veins. The pattern is fixed to the canvas, not to the moving body.
            Rgba& px = c.At(x, y);
            if (px.a < 0.5f) continue;
            float d = std::abs(Fbm(x * 0.06f, y * 0.06f, 117, 3) - 0.5f);
            if (d < 0.028f) {
                float k = 1 - d / 0.028f;
                px = Mix(px, Mix(Rgb(40, 170, 95), Rgb(190, 255, 215), k * k), Clamp01(k * 1.5f));
            }
        }
    // The head, low and broad, with great curled horns and tusks.
    float hy = 64 - rear;
    for (int side = -1; side <= 1; side += 2) {
        Point prev{70 + side * 10.0f, hy - 12};
        for (int i = 1; i <= 10; ++i) {
            // Each horn is a chain of ten capsules along a tightening spiral whose radius drops
            // from 18.7 to 7. Every piece ends with the thickness the next one starts with (6
            // after the first), so the taper has no steps.
            float a = -kPi * 0.5f + i * 0.5f;
            float r = 20 - i * 1.3f;
            Point cur{70 + side * (24 + std::sin(a) * r), hy - 10 - std::cos(a) * r};
            PaintCapsule(c, prev.x, prev.y, cur.x, cur.y, 7 - i * 0.5f, 6.5f - i * 0.5f, horn);
            prev = cur;
        }
    }
    // The head goes on after the horns to cover their roots.
    PaintEllipse(c, 70, hy, 21, 17, sand2);
    PaintEllipse(c, 70, hy + 11, 15, 7, sand);
    c.FillEllipse(70, hy + 14, 9, 2.2f, Rgb(60, 36, 18));
    for (int side = -1; side <= 1; side += 2)
        c.FillPolygon({{70 + side * 8.0f, hy + 12},
                       {70 + side * 12.0f, hy + 12},
                       {70 + side * 11.0f, hy + 4}},
                      Rgb(245, 240, 220));
    m.eyes = {{62, hy - 3}, {78, hy - 3}}, m.eyeR = 2.5f;
    m.gem = {70, hy - 12}, m.gemR = 3.5f;
    if (p.impact > 0) {
        // Jade cracks split the ground and the shock runs through it.
        for (int i = 0; i < 6; ++i) {
            float a = kPi * (0.08f + i * 0.17f);
            // The cracks reach full length once impact passes two thirds: at 0.45 they are 0.675
            // of it, at 0.7 already whole. The hashed length differs per crack but is the same in
            // each frame.
            float len = (24 + 10 * Hash01(i, 0, 118)) * std::min(1.0f, p.impact * 1.5f);
            Point q0{70 + std::cos(a) * 14, 106 + std::sin(a) * 2};
            Point q1{70 + std::cos(a) * (14 + len), 106 + std::sin(a) * (2 + len * 0.12f)};
            c.Line(q0.x, q0.y, q1.x, q1.y, 2.2f, Rgb(40, 150, 85));
            c.Line(q0.x, q0.y, q1.x, q1.y, 0.9f, Rgb(190, 255, 215));
        }
        for (int i = 0; i < 3; ++i) {
            // Three half rings, 30, 47 and 64 wide at full impact, flattened to 0.14 of that. Only
            // the front half is drawn, from 0 to pi, and they shrink back as impact fades.
            float r = (30 + i * 17) * p.impact;
            std::vector<Point> ring;
            for (int k = 0; k <= 24; ++k) {
                float a = kPi * k / 24;
                ring.push_back({70 + std::cos(a) * r, 105 + std::sin(a) * r * 0.14f});
            }
            for (size_t k = 0; k + 1 < ring.size(); ++k)
                c.Line(ring[k].x, ring[k].y, ring[k + 1].x, ring[k + 1].y, 2.5f,
                       i == 0 ? Rgb(150, 255, 190) : Rgb(210, 180, 110));
        }
        Sparks(c, 70, 98, 58 * p.impact, 12 * p.impact,
               {16, 2.4f, Rgb(230, 205, 140), Rgb(140, 105, 55), 115, 0.5f});
    }
}

// ---- Creation and Oblivion: placed by the levels, standing only ----

void FigCreation(Canvas& c, const Pose&, Marks& m) {
    // The pose is left unnamed because this type has one standing picture; ForgeElementType
    // returns before any rise or attack frames for types from 10 up.
    m.ring = {50, 100}, m.ringRx = 40, m.ringRy = 8;
    Material leaf =
        Mat(Rgb(30, 90, 40), Rgb(90, 200, 100), Rgb(200, 255, 180), 0.3f, 8, 0.2f, 0.1f, 121);
    Material ivory =
        Mat(Rgb(150, 130, 70), Rgb(250, 245, 215), Rgb(255, 255, 245), 0.7f, 12, 0.1f, 0.06f, 122);
    for (int i = 0; i < 12; ++i) {
        float a = i * kPi / 6;
        c.Line(50 + std::cos(a) * 26, 50 + std::sin(a) * 26, 50 + std::cos(a) * 40,
               50 + std::sin(a) * 40, i % 2 ? 2 : 3, Rgb(250, 215, 110));
    }
    // A sapling of light: a sturdy trunk with roots and a crown of leaves round the seed.
    Material bark =
        Mat(Rgb(70, 50, 25), Rgb(140, 105, 60), Rgb(200, 170, 120), 0.1f, 4, 0.3f, 0.1f, 123);
    PaintCapsule(c, 34, 98, 46, 84, 3, 4, bark);
    PaintCapsule(c, 66, 98, 54, 84, 3, 4, bark);
    PaintCapsule(c, 50, 66, 50, 94, 7, 9, bark);
    for (int i = 0; i < 9; ++i) {
        // Nine leaves fan out evenly round straight up, 0.42 radians apart, each turned by its own
        // angle so that it points away from the seed. The seed is painted later and covers their
        // inner ends.
        float a = -kPi / 2 + (i - 4) * 0.42f;
        PaintEllipse(c, 50 + std::cos(a) * 25, 50 + std::sin(a) * 23, 12, 5.5f, leaf, a);
    }
    PaintEllipse(c, 30, 66, 10, 4.5f, leaf, 0.6f);
    PaintEllipse(c, 70, 66, 10, 4.5f, leaf, -0.6f);
    PaintEllipse(c, 50, 50, 19, 19, ivory);
    c.FillCircle(46, 46, 6, Rgb(255, 255, 250));
    m.eyes = {{44, 52}, {56, 52}}, m.eyeR = 2.2f;
    m.gem = {50, 62}, m.gemR = 3;
}

void FigOblivion(Canvas& c, const Pose&, Marks& m) {
    m.ring = {50, 100}, m.ringRx = 40, m.ringRy = 8;
    // A vortex of void with a magenta rim, spiralling into its eye.
    for (int arm = 0; arm < 4; ++arm) {
        std::vector<Point> pts;
        for (int i = 0; i <= 20; ++i) {
            float t = i / 20.0f;
            // The arms start a quarter turn apart, and each winds 4.2 radians inwards while its
            // radius falls from 42 to 6. The dark ellipse painted afterwards hides the innermost
            // part.
            float a = arm * kPi / 2 + t * 4.2f;
            float r = 36 * (1 - t) + 6;
            pts.push_back({50 + std::cos(a) * r, 52 + std::sin(a) * r * 0.85f});
        }
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            c.Line(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, 7 * (1 - i / 24.0f),
                   Mix(Rgb(90, 20, 110), Rgb(240, 60, 200), i / 20.0f));
    }
    Material voidMat =
        Mat(Rgb(22, 10, 30), Rgb(70, 20, 90), Rgb(160, 70, 190), 0.5f, 10, 0.15f, 0.12f, 131);
    PaintEllipse(c, 50, 52, 22, 20, voidMat);
    c.FillEllipse(50, 52, 13, 8, Rgb(240, 200, 240));
    c.FillCircle(50, 52, 6, Rgb(240, 60, 200));
    c.FillCircle(50, 52, 3, Rgb(30, 12, 36));
    // No eyes are set, so Compose has none to draw; the gem alone shows the side.
    m.gem = {50, 80}, m.gemR = 3;
}

std::vector<ElementArt> MakeElements() {
    // Entries must be added in type order without gaps, because ForgeElementType looks a type up
    // as Elements()[type - 1].
    std::vector<ElementArt> v;
    // The names and frame widths of types 1 to 9 are the game's; Creation and Oblivion
    // have one picture each.
    auto add = [&](int type, int w, int h, int mf, FigureFn fn, Rgba outline, Rgba burst,
                   Rgba burstLight, Rgba icon, Rgba iconLight) {
        ElementArt e;
        e.type = type;
        if (type <= 9) {
            // The name table is indexed from 0 and is read for types 1 to 9 only.
            const zelk::ElementPictures& n = zelk::kElementPictures[type - 1];
            e.standing[0] = n.standing, e.standing[1] = n.enemyStanding;
            e.move[0] = n.move, e.move[1] = n.enemyMove;
            e.attack[0] = n.attack, e.attack[1] = n.enemyAttack;
            e.placement = n.placement;
            e.moveWidth = n.moveWidth, e.attackWidth = n.attackWidth;
        } else {
            // The other names are left unset and the strip widths are 0, so code that makes strips
            // must skip types 10 and 11 first.
            e.standing[0] = type == 10 ? "Creation.bmp" : "Oblivion.bmp";
            e.moveWidth = e.attackWidth = 0;
        }
        // The figure functions draw at fixed coordinates made for this size. Changing w or h crops
        // or pads the picture and does not scale the drawing.
        e.width = w, e.height = h, e.moveFrames = mf;
        e.figure = fn;
        e.outline = outline, e.burst = burst, e.burstLight = burstLight;
        e.icon = icon, e.iconLight = iconLight;
        v.push_back(e);
    };
    // The arguments after the type are width, height, number of rise frames and figure, then the
    // colours for outline, burst, light burst, icon and light icon.
    add(1, 74, 100, 8, FigFire, Rgb(70, 18, 8), Rgb(200, 60, 15), Rgb(255, 200, 80),
        Rgb(120, 30, 10), Rgb(235, 110, 25));
    add(2, 195, 150, 8, FigWater, Rgb(8, 26, 66), Rgb(35, 120, 210), Rgb(200, 240, 255),
        Rgb(12, 40, 100), Rgb(35, 120, 210));
    add(3, 160, 150, 7, FigEarth, Rgb(34, 24, 16), Rgb(110, 85, 55), Rgb(185, 160, 115),
        Rgb(55, 40, 28), Rgb(125, 95, 60));
    add(4, 120, 130, 8, FigLava, Rgb(18, 12, 12), Rgb(230, 80, 20), Rgb(255, 210, 90),
        Rgb(40, 20, 16), Rgb(210, 70, 20));
    add(5, 122, 140, 8, FigIce, Rgb(24, 60, 100), Rgb(150, 215, 245), Rgb(240, 252, 255),
        Rgb(45, 105, 165), Rgb(150, 215, 245));
    add(6, 115, 135, 8, FigMetal, Rgb(26, 28, 36), Rgb(140, 150, 165), Rgb(230, 236, 245),
        Rgb(50, 55, 68), Rgb(140, 150, 165));
    add(7, 59, 85, 8, FigSpirit, Rgb(40, 24, 86), Rgb(175, 140, 245), Rgb(245, 235, 255),
        Rgb(70, 45, 140), Rgb(175, 140, 245));
    add(8, 59, 90, 8, FigMist, Rgb(24, 40, 40), Rgb(135, 175, 165), Rgb(215, 235, 228),
        Rgb(45, 70, 68), Rgb(135, 175, 165));
    add(9, 155, 120, 8, FigQuake, Rgb(56, 36, 16), Rgb(195, 150, 70), Rgb(150, 255, 190),
        Rgb(95, 65, 30), Rgb(195, 150, 70));
    // Types 10 and 11 have no rise, hence 0 frames; RiseFrame divides by that count and must not
    // be called for them.
    add(10, 100, 110, 0, FigCreation, Rgb(90, 76, 40), Rgb(250, 245, 215), Rgb(90, 220, 110),
        Rgb(150, 130, 70), Rgb(250, 245, 215));
    add(11, 100, 110, 0, FigOblivion, Rgb(20, 8, 26), Rgb(90, 20, 110), Rgb(240, 60, 200),
        Rgb(22, 10, 30), Rgb(110, 30, 130));
    return v;
}

} // namespace

Pose StandingPose() {
    return Pose{};
}

Pose AttackPose(int frame) {
    // Wind up over frames 1-6, strike at 7-8, recover by 16 so the loop closes smoothly.
    static const float kSwing[16] = {-0.08f, -0.3f, -0.55f, -0.76f, -0.92f, -1.0f, 0.55f, 1.0f,
                                     0.85f,  0.62f, 0.42f,  0.26f,  0.14f,  0.06f, 0.01f, -0.02f};
    // Impact starts with the strike at frame 7, peaks at frame 8 together with the swing and is
    // back to 0 from frame 12, so effects fade sooner than the limbs return.
    static const float kImpact[16] = {0,    0,     0,     0, 0, 0, 0.45f, 1,
                                      0.7f, 0.35f, 0.12f, 0, 0, 0, 0,     0};
    Pose p;
    p.frame = frame;
    // Frames count from 1, so frame 1 reads entry 0 and frame 17 would read it again. A frame
    // below 1 would give a negative index and must not be passed.
    p.swing = kSwing[(frame - 1) % 16];
    p.impact = kImpact[(frame - 1) % 16];
    // Goes from 0 at frame 1 to 0.9375 at frame 16. The next step would be 1, which looks the same
    // as 0 for motion that repeats over a whole unit of time.
    p.time = (frame - 1) / 16.0f;
    return p;
}

const std::vector<ElementArt>& Elements() {
    // Built on the first call and kept until the program ends, so callers may hold references to
    // the entries.
    static const std::vector<ElementArt> elements = MakeElements();
    return elements;
}

} // namespace forge::sprites
