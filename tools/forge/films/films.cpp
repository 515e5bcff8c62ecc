/*
 * Builds five short films, each as a name, a length, a draw function and a soundtrack. A draw
 * function paints the frame for a time t in seconds from t and shared pictures, keeping nothing
 * from the frame before. Captions and painted skies are made once, when the film is built, and
 * stay alive through shared pointers held by the function. The sound is composed apart from the
 * picture, so its start times repeat numbers in the draw function, and both must be changed
 * together. Cast loads the pictures the films share, and MakeFilm picks a film by number.
 */
#include "films.h"

#include "stage.h"

#include <cmath>

namespace forge::films {

namespace {

namespace fs = std::filesystem;

constexpr float kPi = 3.14159265f;

// One god's face out of the element screen's three panels, its panel faded out around it.
Canvas MaskOf(const Canvas& faces, int panel) {
    // The panels stand side by side and the bottom 18 rows are left out: a 600 x 318 picture gives
    // panels of 200 x 300.
    const int w = faces.Width() / 3, h = faces.Height() - 18;
    Canvas c = faces.Crop(panel * w, 0, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // d is 1 on an ellipse that touches the top and bottom of the panel and stays inside
            // its sides, so the face has faded out by the borders and no straight edge shows over
            // a scene.
            float dx = (x - w / 2.0f) / (w * 0.36f), dy = (y - h / 2.0f) / (h * 0.5f);
            float d = std::sqrt(dx * dx + dy * dy);
            c.At(x, y).a = 1 - Ramp(d, 0.72f, 1.0f);
        }
    return c;
}

// A sky: a vertical gradient with soft painted clouds.
Canvas Sky(Rgba top, Rgba horizon, Rgba cloud, uint32_t seed) {
    Canvas c(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            float v = static_cast<float>(y) / kHeight;
            // Dividing x by 160 and y by 70 stretches the noise, making clouds over twice as wide
            // as they are tall.
            float n = Fbm(x / 160.0f, y / 70.0f, seed, 4);
            Rgba base = Mix(top, horizon, v);
            c.At(x, y) = Mix(base, cloud, Ramp(n, 0.5f, 0.85f) * 0.6f);
        }
    return c;
}

// The Storm before the world: bands of cloud wound round an eye, lit by its own lightning.
Canvas StormPicture() {
    // Introduction centres its view on 450, 450, half of this size, so the two must agree.
    const int n = 900;
    Canvas c(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x - n / 2.0f) / (n / 2.0f), dy = (y - n / 2.0f) / (n / 2.0f);
            float r = std::sqrt(dx * dx + dy * dy) + 1e-4f;
            // Adding r * 4.5 twists the noise more the farther out it lies: almost nothing at the
            // eye, 4.5 radians or about 258 degrees at r = 1, which winds the bands into a spiral.
            float a = std::atan2(dy, dx) + r * 4.5f;
            // Going back through cosine and sine hides the jump of atan2 from pi to minus pi,
            // which would otherwise show as a seam.
            float u = std::cos(a) * r * 3, v = std::sin(a) * r * 3;
            float cloud = Fbm(u + 5, v + 5, 77, 5);
            float eye = Ramp(r, 0.05f, 0.3f);
            Rgba deep = Rgb(14, 12, 34), mid = Rgb(70, 58, 120), lit = Rgb(190, 175, 235);
            Rgba col = Mix(deep, mid, Ramp(cloud, 0.3f, 0.7f));
            col = Mix(col, lit, Ramp(cloud, 0.68f, 0.9f) * 0.8f);
            col = Mix(Rgb(230, 220, 255), col, eye);
            c.At(x, y) = col;
        }
    return c;
}

// Lightning: a bright wash that flickers out.
float Flash(float t, std::initializer_list<float> times) {
    // The strongest flash wins instead of a sum, so the result stays within 0 to 1 when flashes
    // overlap.
    float f = 0;
    for (float at : times) {
        float d = t - at;
        // The step from 1.0 to 0.7 at 0.06 s drops the light from 0.58 to 0.41 at once, which is
        // the flicker. By 0.5 s less than 0.01 is left, so the cut-off does not show.
        if (d >= 0 && d < 0.5f) f = std::max(f, std::exp(-d * 9) * (d < 0.06f ? 1.0f : 0.7f));
    }
    return f;
}

// One explosion: at is its start in seconds, x and y its place in the frame, and scale sets the
// size of sprite and glow, the strength of the shake and the boom.
struct Blast {
    float at, x, y, scale;
};

// Explosions from the battle's own strip: 16 frames, about a second each.
void Explosions(Canvas& frame, const Cast& cast, float t, const std::vector<Blast>& blasts) {
    for (const Blast& b : blasts) {
        // The cast rounds towards zero, so a moment just before the blast would also give frame 0;
        // the test of t against b.at keeps it out.
        int n = static_cast<int>((t - b.at) * kFramesPerSecond);
        if (t < b.at || n >= 16) continue;
        Canvas f = StripFrame(cast.explosion, cast.explosionWidth, n);
        Glow(frame, b.x, b.y, 120 * b.scale, Rgb(255, 150, 60), 0.5f * (1 - n / 16.0f));
        DrawSprite(frame, f, b.x, b.y, b.scale);
    }
}

// The camera shakes after each blast.
void Shake(const std::vector<Blast>& blasts, float t, float& dx, float& dy) {
    dx = dy = 0;
    for (const Blast& b : blasts) {
        float d = t - b.at;
        if (d < 0 || d > 0.6f) continue;
        // The swing shrinks evenly to nothing over 0.6 s: at scale 1.3 it starts at 9.1 pixels and
        // is 4.55 after 0.3 s. Blasts that overlap add up.
        float k = (1 - d / 0.6f) * 7 * b.scale;
        dx += std::sin(d * 73 + b.x) * k;
        dy += std::cos(d * 61 + b.y) * k;
    }
}

// A sprite rising out of the ground at (x, y) with its glow, from `at` over 0.8 s, drawn at
// `scale` and faded by `fade`.
struct RisingSprite {
    // A reference, so the sprite must outlive the call; the films pass pictures of the Cast.
    // Callers fill the struct by position in braces, so the order of the fields matters.
    const Canvas& sprite;
    float at, x, y, scale;
    Rgba glow;
    float fade = 1;
};

// Nothing is drawn before rising.at. After the 0.8 s the sprite stands at its full size and place,
// and it stays there until the caller lowers fade or stops calling.
void Rise(Canvas& frame, float t, const RisingSprite& rising) {
    const Canvas& sprite = rising.sprite;
    const float at = rising.at, x = rising.x, y = rising.y, scale = rising.scale,
                fade = rising.fade;
    const Rgba glow = rising.glow;
    float p = Ramp(t, at, at + 0.8f);
    if (p <= 0 || fade <= 0) return;
    // y grows downwards: at p = 0.5 the sprite is 30 pixels under its place, at 92.5 percent of
    // its scale and, with fade 1, half opaque. The glow does not use lift and stays at the ground.
    float lift = (1 - p) * 60;
    Glow(frame, x, y + sprite.Height() * scale * 0.25f, 100 * scale, glow, 0.3f * p * fade);
    DrawSprite(frame, sprite, x, y + lift, scale * (0.85f + 0.15f * p), p * fade);
}

void Caption(Canvas& frame, const Canvas& caption, float t, float from, float to, float y = 430) {
    // The half-second fades lie inside from and to: a caption from 0.5 to 4.6 is fully shown
    // between 1.0 and 4.1. A span under 1 s would make the two fades overlap.
    float k = Envelope(t, from, from + 0.5f, to - 0.5f, to);
    if (k > 0) DrawSprite(frame, caption, kWidth / 2.0f, y, 1, k);
}

// Straight rays of light turning slowly about a point.
void Rays(Canvas& frame, float cx, float cy, float t, Rgba colour, float strength) {
    if (strength <= 0) return;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            float dx = x - cx, dy = y - cy;
            float r2 = dx * dx + dy * dy;
            // Beyond 800 pixels (640000 is 800 squared) the squared fall-off in k would grow
            // again, and within 20 pixels the ramp has not yet begun.
            if (r2 < 400 || r2 > 640000) continue;
            float r = std::sqrt(r2);
            float a = std::atan2(dy, dx) + t * 0.12f;
            // A whole number of rays, 14, makes the pattern meet itself where atan2 jumps from pi
            // to minus pi.
            float c = 0.5f + 0.5f * std::cos(a * 14);
            float band = c * c * c;
            band *= band;
            float k = band * strength * (1 - r / 800) * (1 - r / 800) * Ramp(r, 20, 90);
            Rgba& p = frame.At(x, y);
            p.r = std::min(1.0f, p.r + colour.r * k);
            p.g = std::min(1.0f, p.g + colour.g * k);
            p.b = std::min(1.0f, p.b + colour.b * k);
        }
}

// Fades the frame in from black and out to black.
void InAndOut(Canvas& frame, float t, float seconds, float in = 0.6f, float out = 1.0f) {
    // Call this after everything else is drawn, since it darkens what is in the frame by then.
    // With 8, 0.4 and 0.8 the picture is at full brightness from 0.4 s to 7.2 s.
    Darken(frame, Envelope(t, 0, in, seconds - out, seconds));
}

// Four scenes follow one another, changing at 8.5, 14 and 19.5 s. Each change happens in the dark,
// so the cuts are not seen; moving one means moving the Darken ramps on both sides of it.
Film Introduction(const std::shared_ptr<const Cast>& cast) {
    Film film{"zelkintroduction.avi", 24, nullptr, {}};
    auto storm = std::make_shared<Backdrop>(StormPicture());
    struct Texts {
        Canvas storm, tore, ithren, vhal, elements, powers, subtitle, title;
    };
    auto text = std::make_shared<Texts>();
    const Rgba parchment = Rgb(240, 228, 200);
    text->storm = CaptionPicture("Before the world there was the Storm, and the Storm was a god.",
                                 17, parchment);
    text->tore = CaptionPicture("To make a world it tore itself in two.", 17, parchment);
    text->ithren = CaptionPicture("Ithren woke at the edge of the storm. He would keep the world.",
                                  17, Rgb(255, 225, 140));
    text->vhal = CaptionPicture("Vhal, his twin, would call the Storm back and unmake it.", 17,
                                Rgb(255, 150, 140));
    text->elements = CaptionPicture("Out of the wreck came Fire, Water and Earth,", 17, parchment);
    text->powers =
        CaptionPicture("and the two powers that shape them: Life and Death.", 17, parchment);
    text->subtitle = CaptionPicture("The War of the Elements", 18, Rgb(250, 215, 120));
    text->title =
        TitlePicture("Zelk", 120, Rgb(255, 236, 160), Rgb(210, 140, 40), Rgb(255, 170, 60));

    // The function is called after Introduction has returned, so it holds the shared pointers by
    // value.
    film.draw = [cast, storm, text](Canvas& frame, float t) {
        const Cast& c = *cast;
        if (t < 8.5f) {
            // The Storm turning; then it tears, gold on one side and crimson on the other.
            float zoom = 0.75f + t * 0.02f, angle = t * 0.06f;
            float apart = Ramp(t, 5.2f, 8.3f) * 70;
            if (apart <= 0) {
                View(frame, *storm, 450, 450, zoom, angle);
            } else {
                Canvas right(kWidth, kHeight);
                // Moving the view's centre right moves the picture left, so frame supplies the
                // left half and right the right half, both pulled away from the seam. At apart =
                // 70 they are 140 picture pixels apart.
                View(frame, *storm, 450 + apart, 450, zoom, angle);
                View(right, *storm, 450 - apart, 450, zoom, angle);
                float tint = Ramp(t, 5.2f, 7.5f);
                for (int y = 0; y < kHeight; ++y) {
                    float seam =
                        kWidth / 2.0f + std::sin(y * 0.05f + t * 3) * 8 + std::sin(y * 0.17f) * 4;
                    for (int x = 0; x < kWidth; ++x) {
                        bool left = x < seam;
                        Rgba p = left ? frame.At(x, y) : right.At(x, y);
                        Rgba shade = left ? Rgb(255, 200, 90) : Rgb(220, 40, 40);
                        // Multiplying by the shade keeps the light and dark of the clouds, and 1.6
                        // makes up for brightness lost in the product. At full tint 30 percent of
                        // the plain picture remains.
                        p = Mix(p,
                                Rgba{p.r * shade.r * 1.6f, p.g * shade.g * 1.6f,
                                     p.b * shade.b * 1.6f, 1},
                                tint * 0.7f);
                        float d = std::abs(x - seam);
                        // The glow of the crack widens as the halves part: its fall-off length
                        // grows from 2 to 19.5 pixels.
                        float crack = std::exp(-d / (2 + apart * 0.25f)) * Ramp(t, 5.2f, 6.0f);
                        p.r = std::min(1.0f, p.r + crack);
                        p.g = std::min(1.0f, p.g + crack * 0.95f);
                        p.b = std::min(1.0f, p.b + crack * 0.85f);
                        frame.At(x, y) = p;
                    }
                }
            }
            // The flash comes before the captions, so it does not wash out the text; Darken comes
            // last and fades the text too.
            Wash(frame, Rgb(235, 230, 255), Flash(t, {1.3f, 2.9f, 3.6f, 7.2f}) * 0.7f);
            Vignette(frame, 0.7f);
            Caption(frame, text->storm, t, 0.5f, 4.6f);
            Caption(frame, text->tore, t, 5.0f, 8.3f);
            Darken(frame, Ramp(t, 0, 1.0f) * (1 - Ramp(t, 8.0f, 8.5f)));
        } else if (t < 14) {
            // The two gods.
            frame.Fill(Rgb(4, 4, 10));
            Stars(frame, t, 0.5f, 9);
            float ithren = Ramp(t, 8.6f, 10.0f), vhal = Ramp(t, 11.0f, 12.4f);
            float bob = std::sin(t * 1.3f) * 5;
            Glow(frame, 190, 210, 220, Rgb(255, 190, 80), 0.55f * ithren);
            Rays(frame, 190, 205, t, Rgb(255, 210, 120), 0.35f * ithren * (1 - 0.7f * vhal));
            DrawSprite(frame, c.lifeMask, 190, 205 + bob, 1.25f, ithren);
            Glow(frame, 450, 210, 220, Rgb(200, 20, 30), 0.6f * vhal);
            DrawSprite(frame, c.deathMask, 450, 205 - bob, 1.25f, vhal);
            // Vhal's eyes catch fire when he wakes.
            float eyes = vhal * (0.6f + 0.4f * std::sin(t * 6));
            // The eyes are placed for a mask at 450, 205 and scale 1.25 and follow its bob, so a
            // change to the mask needs one here. They flicker between 20 and 100 percent of vhal.
            Glow(frame, 450 - 26, 201 - bob, 22, Rgb(255, 60, 30), eyes);
            Glow(frame, 450 + 26, 201 - bob, 22, Rgb(255, 60, 30), eyes);
            Caption(frame, text->ithren, t, 9.0f, 11.3f, 420);
            Caption(frame, text->vhal, t, 11.4f, 14.0f, 420);
            Darken(frame, Ramp(t, 8.5f, 9.0f) * (1 - Ramp(t, 13.6f, 14.0f)));
        } else if (t < 19.5f) {
            // The elements rising out of the world.
            View(frame, c.openingMap, 700 + (t - 14) * 12, 760, 0.9f);
            Darken(frame, 0.45f);
            Vignette(frame, 0.8f);
            // The first three sprites fade out between 16.6 and 17.2 s, making room for the six
            // that start rising at 16.9 s.
            float base = 1 - Ramp(t, 16.6f, 17.2f);
            Rise(frame, t, {c.fire, 14.3f, 180, 250, 1.5f, Rgb(255, 120, 30), base});
            Rise(frame, t, {c.water, 14.9f, 330, 250, 1.1f, Rgb(60, 140, 255), base});
            Rise(frame, t, {c.earth, 15.5f, 480, 250, 1.1f, Rgb(150, 120, 70), base});
            float powers = Ramp(t, 16.8f, 17.6f);
            Glow(frame, 150, 260, 240, Rgb(255, 210, 120), 0.16f * powers);
            Glow(frame, 490, 260, 240, Rgb(220, 30, 30), 0.3f * powers);
            Rise(frame, t, {c.spirit, 16.9f, 70, 240, 1.5f, Rgb(190, 160, 255)});
            Rise(frame, t, {c.mist, 17.1f, 150, 250, 1.5f, Rgb(160, 230, 210)});
            Rise(frame, t, {c.quake, 17.3f, 245, 260, 1.0f, Rgb(90, 230, 140)});
            Rise(frame, t, {c.lava, 17.5f, 400, 250, 1.05f, Rgb(255, 90, 20)});
            Rise(frame, t, {c.ice, 17.7f, 490, 245, 1.0f, Rgb(170, 220, 255)});
            Rise(frame, t, {c.metal, 17.9f, 580, 250, 1.0f, Rgb(200, 200, 220)});
            Motes(frame, t, {40, 30, Rgb(255, 220, 150), 4, 31});
            Caption(frame, text->elements, t, 14.2f, 16.9f);
            Caption(frame, text->powers, t, 17.0f, 19.5f);
            Darken(frame, Ramp(t, 14.0f, 14.5f) * (1 - Ramp(t, 19.1f, 19.5f)));
        } else {
            // The two citadels across the land, and the title.
            float pan = t - 19.5f;
            View(frame, c.openingMap, 600 + pan * 20, 700, 0.8f + pan * 0.01f);
            Darken(frame, 0.55f);
            Glow(frame, 140, 340, 230, Rgb(255, 200, 110), 0.3f);
            Glow(frame, 500, 340, 230, Rgb(200, 30, 40), 0.3f);
            DrawSprite(frame, c.playerCitadel, 140, 350, 1.0f);
            DrawSprite(frame, c.enemyCitadel, 500, 350, 1.0f);
            Motes(frame, t, {50, 25, Rgb(130, 190, 255), 3.5f, 57});
            Vignette(frame, 0.8f);
            float title = Ramp(t, 20.6f, 22.0f);
            Glow(frame, 320, 150, 260, Rgb(255, 170, 60), 0.3f * title);
            DrawSprite(frame, text->title, 320, 118, 0.9f + 0.1f * title, title);
            // The end lies beyond the film's 24 s, so the caption does not fade by itself but goes
            // out with the picture.
            Caption(frame, text->subtitle, t, 21.4f, 24.5f, 222);
            Darken(frame, Ramp(t, 19.5f, 20.0f) * (1 - Ramp(t, 23.0f, 24.0f)));
        }
    };

    // The start times match the pictures: the whooshes begin 0.3 s before the first three flashes,
    // and the boom falls on the fourth.
    Soundtrack s(film.seconds);
    s.Rumble(0, 8.6f, 0.5f);
    // Notes are numbered in semitones with 60 as middle C, so this chord is D, A, D and F.
    s.Pad(0, 8.6f, {38, 45, 50, 53}, 0.35f, 2.5f, 1.2f); // D minor, low
    for (float at : {1.3f, 2.9f, 3.6f})
        s.Whoosh(at - 0.3f, 1.4f, 0.5f);
    s.Boom(7.2f, 0.9f, 1.8f);
    s.Pad(8.6f, 3.0f, {50, 57, 62, 66}, 0.35f, 0.8f, 1.0f); // D major: Ithren
    s.Bell(9.0f, 74, 0.4f);
    // Against Ithren's chord two notes are a semitone lower, 57 to 56 and 66 to 65. The two chords
    // overlap from 11.2 to 11.6 s, which avoids a gap.
    s.Pad(11.2f, 3.0f, {50, 56, 62, 65}, 0.35f, 0.6f, 1.0f); // diminished: Vhal
    s.Bell(11.4f, 68, 0.4f);
    s.Horn(11.5f, 2.0f, 38, 0.35f);
    s.Pad(14.0f, 5.6f, {45, 52, 57, 61}, 0.3f, 1.0f, 1.0f);
    s.Bell(14.3f, 81, 0.35f); // Fire
    s.Bell(14.9f, 76, 0.35f); // Water
    s.Bell(15.5f, 69, 0.35f); // Earth
    // One bell for each of the six later sprites, at the same 0.2 s steps: 76, 78, 80 rising for
    // the left three, then 63, 61, 59 falling for the right three.
    for (int i = 0; i < 6; ++i)
        s.Bell(16.9f + i * 0.2f, i < 3 ? 76 + i * 2 : 63 - (i - 3) * 2, 0.25f, 1.8f);
    s.Whoosh(19.3f, 1.4f, 0.4f);
    s.Pad(19.5f, 4.5f, {38, 50, 57, 62, 66}, 0.35f, 1.2f, 1.5f);
    s.Boom(20.6f, 0.7f, 1.5f);
    // The three horns enter 0.3 s apart, but their lengths shrink to match, so all end at 23.2 s.
    s.Horn(20.6f, 2.6f, 50, 0.4f);
    s.Horn(20.9f, 2.3f, 57, 0.35f);
    s.Horn(21.2f, 2.0f, 62, 0.35f);
    film.sound = s.Finish();
    return film;
}

// The victory and the defeat: the loser's citadel blown apart.
Film Outcome(const std::shared_ptr<const Cast>& cast, bool won) {
    Film film{won ? "zelkvictory.avi" : "zelkdefeat.avi", 8, nullptr, {}};
    struct Texts {
        Canvas title, caption;
    };
    auto text = std::make_shared<Texts>();
    if (won) {
        text->title = TitlePicture("VICTORY", 80, Rgb(255, 240, 170), Rgb(215, 150, 45),
                                   Rgb(255, 200, 90), TitleFace::Serif);
        text->caption = CaptionPicture("The enemy citadel has fallen.", 18, Rgb(255, 235, 190));
    } else {
        text->title = TitlePicture("DEFEAT", 80, Rgb(255, 140, 120), Rgb(150, 20, 20),
                                   Rgb(200, 20, 20), TitleFace::Serif);
        text->caption = CaptionPicture("Your citadel lies in ruins.", 18, Rgb(255, 190, 180));
    }
    // This one list times the explosions, the shake and the booms, so they cannot drift apart. The
    // places lie around the citadel at 320, 240.
    const std::vector<Blast> blasts = {{0.3f, 300, 250, 0.9f}, {0.8f, 360, 210, 0.8f},
                                       {1.3f, 270, 200, 1.0f}, {1.7f, 340, 280, 1.1f},
                                       {2.2f, 310, 230, 1.3f}, {2.6f, 330, 190, 0.9f}};
    film.draw = [cast, text, blasts, won](Canvas& frame, float t) {
        const Cast& c = *cast;
        float dx, dy;
        // Both offsets are zero again from 3.2 s, 0.6 s after the last blast. The ground takes 0.8
        // of them, subtracted from the view's centre so that it moves the same way as the citadel.
        Shake(blasts, t, dx, dy);
        // One film follows every level of every arc: the ground is the opening map's, drained
        // of its colour under the smoke of the battle, so it shows no arc's land.
        View(frame, c.openingMap, 760 - dx * 0.8f, 700 - dy * 0.8f, 1.0f + t * 0.01f);
        Desaturate(frame, 0.9f);
        Wash(frame, Rgb(58, 52, 50), 0.45f);
        if (won) {
            Darken(frame, 0.75f + 0.25f * Ramp(t, 3.5f, 5.5f));
        } else {
            Wash(frame, Rgb(70, 8, 8), 0.25f + 0.35f * Ramp(t, 2.5f, 6));
            Darken(frame, 0.85f - 0.2f * Ramp(t, 2.5f, 6));
        }
        // The citadel shakes, sinks and is gone in its smoke.
        const Canvas& citadel = won ? c.enemyCitadel : c.playerCitadel;
        float sink = Ramp(t, 2.4f, 4.6f);
        DrawSprite(frame, citadel, 320 + dx, 240 + dy + sink * 60, 1.3f, 1 - sink);
        for (int i = 0; i < 7; ++i) {
            // The seven puffs start 0.15 s apart, from 2.0 to 2.9 s, and hold until 4.8 s. The
            // citadel is fully transparent at 4.6 s, so they still cover the place where it
            // vanishes.
            float smoke = Envelope(t, 2.0f + i * 0.15f, 3.0f + i * 0.15f, 4.8f, 6.5f);
            Glow(frame, 260 + i * 20 + std::sin(t + i) * 10, 260 - (t - 2) * 15 - i * 6, 90,
                 Rgb(70, 62, 60), 0.5f * smoke);
        }
        Explosions(frame, c, t, blasts);
        float title = Ramp(t, 3.8f, 5.0f);
        if (won) {
            Rays(frame, 320, 150, t, Rgb(255, 215, 130), 0.5f * title);
            Glow(frame, 320, 150, 280, Rgb(255, 200, 100), 0.35f * title);
            Motes(frame, t, {60, 40, Rgb(255, 230, 150), 3.5f, 91});
        } else {
            Motes(frame, t, {60, 25, Rgb(255, 90, 40), 3, 92});
            Glow(frame, 320, 150, 260, Rgb(150, 10, 10), 0.35f * title);
        }
        DrawSprite(frame, text->title, 320, 140, 0.85f + 0.15f * title, title);
        // Ends past the film's 8 s: InAndOut begins to darken at 7.2 s, before the caption's own
        // fade would start at 7.7 s.
        Caption(frame, text->caption, t, 4.8f, 8.2f, 260);
        Vignette(frame, 0.7f);
        InAndOut(frame, t, 8, 0.4f, 0.8f);
    };
    Soundtrack s(film.seconds);
    // Both figures grow with the blast: scale 1.3 gives 0.89 and 1.65, scale 0.8 gives 0.74 and
    // 1.4.
    for (const Blast& b : blasts)
        s.Boom(b.at, 0.5f + 0.3f * b.scale, 1.0f + b.scale * 0.5f);
    s.Rumble(2.2f, 3.0f, 0.6f);
    if (won) {
        s.Pad(3.8f, 4.2f, {48, 55, 60, 64, 67}, 0.4f, 0.4f, 1.2f); // C major
        s.Horn(3.9f, 0.5f, 60, 0.45f);
        s.Horn(4.4f, 0.5f, 64, 0.45f);
        s.Horn(4.9f, 2.8f, 67, 0.5f);
        s.Horn(4.9f, 2.8f, 72, 0.35f);
        s.Bell(4.9f, 84, 0.3f);
    } else {
        s.Pad(3.8f, 4.2f, {38, 45, 50, 53}, 0.4f, 0.6f, 1.2f); // D minor, low
        s.Horn(3.9f, 0.9f, 57, 0.4f);
        s.Horn(4.8f, 0.9f, 53, 0.4f);
        s.Horn(5.7f, 2.2f, 50, 0.45f);
        s.Bell(5.7f, 56, 0.3f, 3.0f);
    }
    film.sound = s.Finish();
    return film;
}

// The two endings: Semeth whole again, with Ithren's face of Life or of Death.
Film Ending(const std::shared_ptr<const Cast>& cast, bool good) {
    // Two scenes, the faces and then the world, with the cut at 10.5 s hidden in the dark.
    Film film{good ? "zelkendgood.avi" : "zelkendevil.avi", 20, nullptr, {}};
    struct Texts {
        Canvas fall, wake, world, title;
    };
    auto text = std::make_shared<Texts>();
    const Rgba warm = Rgb(255, 232, 180), cold = Rgb(255, 180, 170);
    if (good) {
        text->fall =
            CaptionPicture("The citadel in the eye of the storm fell, and Vhal with it.", 17, warm);
        text->wake = CaptionPicture("The halves of Semeth met again, and the god that woke was "
                                    "Ithren.",
                                    17, warm);
        text->world =
            CaptionPicture("He let the Storm rest. Zelk endures, and it lives.", 17, warm);
        text->title = TitlePicture("ITHREN THE KEEPER", 44, Rgb(255, 240, 170), Rgb(215, 150, 45),
                                   Rgb(255, 200, 90), TitleFace::Serif);
    } else {
        text->fall = CaptionPicture("Oriel's last light went out among the Wardens.", 17, cold);
        text->wake =
            CaptionPicture("Out of the Oblivion rose Semeth, and its face was Ithren's.", 17, cold);
        text->world = CaptionPicture("Zelk came apart like a dream on waking.", 17, cold);
        text->title = TitlePicture("ITHREN THE UNMAKER", 44, Rgb(255, 140, 120), Rgb(150, 20, 20),
                                   Rgb(220, 30, 20), TitleFace::Serif);
    }
    auto sky = std::make_shared<Canvas>(
        good ? Sky(Rgb(20, 30, 70), Rgb(120, 90, 70), Rgb(200, 170, 140), 5)
             : Sky(Rgb(12, 4, 8), Rgb(70, 12, 10), Rgb(110, 30, 20), 6));
    film.draw = [cast, text, sky, good](Canvas& frame, float t) {
        const Cast& c = *cast;
        const float bob = std::sin(t * 1.1f) * 4;
        if (t < 10.5f) {
            frame.Draw(*sky, 0, 0);
            Stars(frame, t, good ? 0.3f : 0.2f, 13);
            if (good) {
                // Vhal's face breaks up into light; Ithren's rises in its place.
                float gone = Ramp(t, 2.0f, 5.0f);
                // gone reaches 1 at 5.0 s, the moment rise leaves 0, so the two faces are not seen
                // together.
                Glow(frame, 320, 200, 240, Rgb(255, 230, 170), 0.7f * gone);
                DrawSprite(frame, c.deathMask, 320, 200 + bob, 1.3f, 1 - gone);
                Motes(frame, t,
                      {static_cast<int>(60 * gone), 50, Rgb(255, 240, 200), 4, 21, 180, 460});
                float rise = Ramp(t, 5.0f, 7.5f);
                Rays(frame, 320, 195, t, Rgb(255, 215, 130), 0.6f * rise);
                DrawSprite(frame, c.lifeMask, 320, 200 + (1 - rise) * 40 + bob, 1.2f + 0.3f * rise,
                           rise);
            } else {
                // Ithren's light dies and his face turns to the face of Death.
                float dim = Ramp(t, 1.0f, 4.5f);
                Glow(frame, 320, 200, 230, Rgb(255, 200, 110), 0.5f * (1 - dim));
                // This face fades out over the same 5.0 to 7.0 s in which the other fades in at
                // the same place, so one seems to turn into the other.
                DrawSprite(frame, c.lifeMask, 320, 200 + bob, 1.3f, 1 - Ramp(t, 5.0f, 7.0f));
                // Called after the sky and the first face but before the second, so the red glow
                // and the face of Death keep their colour.
                Desaturate(frame, dim * 0.8f);
                float turn = Ramp(t, 5.0f, 7.0f);
                Glow(frame, 320, 200, 260, Rgb(200, 20, 20), 0.6f * turn);
                DrawSprite(frame, c.deathMask, 320, 200 + bob, 1.3f + 0.15f * turn, turn);
                float eyes = turn * (0.6f + 0.4f * std::sin(t * 5));
                Glow(frame, 320 - 28, 195 + bob, 26, Rgb(255, 60, 30), eyes);
                Glow(frame, 320 + 28, 195 + bob, 26, Rgb(255, 60, 30), eyes);
                Motes(frame, t, {50, 35, Rgb(255, 80, 30), 3, 22});
            }
            Vignette(frame, 0.8f);
            Caption(frame, text->fall, t, 0.6f, 5.0f);
            Caption(frame, text->wake, t, 5.4f, 10.3f);
            Darken(frame, Ramp(t, 0, 0.8f) * (1 - Ramp(t, 10.0f, 10.5f)));
        } else {
            float p = t - 10.5f;
            const Backdrop& map = good ? c.goodMap : c.evilMap;
            // Over the scene's 9.5 s the centre moves from 750 to 845, the zoom from 0.7 to 0.89
            // and the angle to 0.095 radians, about 5 degrees.
            View(frame, map, 750, 750 + p * 10, 0.7f + p * 0.02f, p * 0.01f);
            if (good) {
                // Colour comes back into the world.
                Desaturate(frame, 1 - Ramp(t, 10.5f, 14.0f));
                Darken(frame, 0.85f);
                Glow(frame, 320, 100, 380, Rgb(255, 220, 150), 0.14f);
                Rise(frame, t, {c.spirit, 12.0f, 200, 300, 1.8f, Rgb(200, 170, 255)});
                Rise(frame, t, {c.mist, 12.4f, 320, 305, 1.8f, Rgb(170, 240, 220)});
                Rise(frame, t, {c.quake, 12.8f, 450, 320, 1.2f, Rgb(110, 240, 150)});
                Motes(frame, t, {70, 30, Rgb(255, 240, 170), 3.5f, 23});
            } else {
                // The world comes apart into ash.
                Wash(frame, Rgb(40, 6, 6), 0.3f + 0.5f * Ramp(t, 13, 17));
                Darken(frame, 0.9f - 0.3f * Ramp(t, 13, 17.5f));
                Rise(frame, t, {c.lava, 12.0f, 195, 310, 1.3f, Rgb(255, 90, 20)});
                Rise(frame, t, {c.ice, 12.4f, 320, 300, 1.25f, Rgb(150, 200, 255)});
                Rise(frame, t, {c.metal, 12.8f, 445, 310, 1.25f, Rgb(200, 200, 220)});
                Motes(frame, t, {90, -30, Rgb(120, 110, 110), 3, 24});
                Motes(frame, t, {40, 45, Rgb(255, 90, 30), 3, 25});
            }
            Vignette(frame, 0.8f);
            Caption(frame, text->world, t, 10.8f, 15.6f);
            float title = Ramp(t, 15.8f, 17.2f);
            Glow(frame, 320, 150, 240, good ? Rgb(255, 200, 100) : Rgb(170, 10, 10), 0.35f * title);
            DrawSprite(frame, text->title, 320, 150, 0.9f + 0.1f * title, title);
            Darken(frame, Ramp(t, 10.5f, 11.0f) * (1 - Ramp(t, 18.8f, 20.0f)));
        }
    };
    Soundtrack s(film.seconds);
    if (good) {
        // The chords follow the picture: D minor while Vhal's face lasts, D major from 5.0 s as
        // Ithren's rises, G major for the world.
        s.Pad(0, 5.2f, {38, 45, 50, 53}, 0.3f, 1.5f, 1.5f);
        s.Boom(2.0f, 0.5f, 1.6f);
        s.Whoosh(2.5f, 2.5f, 0.4f);
        s.Pad(5.0f, 5.5f, {50, 57, 62, 66, 69}, 0.35f, 1.5f, 1.2f);
        for (int i = 0; i < 4; ++i)
            s.Bell(5.2f + i * 0.6f, 74 + (i % 2) * 5, 0.3f);
        s.Pad(10.5f, 9.5f, {43, 50, 55, 59, 62}, 0.35f, 2.0f, 2.0f);
        s.Bell(12.0f, 79, 0.3f);
        s.Bell(12.4f, 83, 0.3f);
        s.Bell(12.8f, 86, 0.3f);
        s.Horn(15.8f, 3.5f, 55, 0.35f);
        s.Horn(16.2f, 3.1f, 62, 0.35f);
        s.Horn(16.6f, 2.7f, 67, 0.35f);
    } else {
        // The opposite path: D major, then an octave lower the chord that Introduction gives Vhal,
        // then A minor under a long rumble.
        s.Pad(0, 5.2f, {50, 57, 62, 66}, 0.3f, 0.5f, 2.5f);
        s.Rumble(3.0f, 7.0f, 0.5f);
        s.Pad(5.0f, 5.5f, {38, 44, 50, 53}, 0.4f, 1.5f, 1.2f);
        s.Boom(5.0f, 0.7f, 2.0f);
        s.Bell(5.6f, 62, 0.3f, 3.0f);
        s.Bell(6.2f, 56, 0.3f, 3.0f);
        s.Pad(10.5f, 9.5f, {33, 40, 45, 48}, 0.4f, 2.0f, 2.5f);
        s.Rumble(10.5f, 9.0f, 0.6f);
        s.Boom(12.0f, 0.5f);
        s.Boom(12.4f, 0.5f);
        s.Boom(12.8f, 0.5f);
        s.Horn(15.8f, 3.6f, 45, 0.4f);
        s.Horn(16.3f, 3.1f, 51, 0.3f);
    }
    film.sound = s.Finish();
    return film;
}

} // namespace

// Expects a folder for each pack inside pictures, spelled as here: .pck and .PCK differ where file
// names are case-sensitive.
Cast::Cast(const fs::path& pictures) {
    Canvas faces = LoadPicture(pictures / "interface.pck" / "faces.bmp", false);
    lifeMask = MaskOf(faces, 1);
    deathMask = MaskOf(faces, 2);
    const fs::path elements = pictures / "elements.pck";
    fire = LoadPicture(elements / "Fire.bmp", true);
    water = LoadPicture(elements / "Water.bmp", true);
    earth = LoadPicture(elements / "Earth.bmp", true);
    spirit = LoadPicture(elements / "Spirit.bmp", true);
    mist = LoadPicture(elements / "Mist.bmp", true);
    quake = LoadPicture(elements / "Quake.bmp", true);
    lava = LoadPicture(elements / "Lava.bmp", true);
    ice = LoadPicture(elements / "Ice.bmp", true);
    metal = LoadPicture(elements / "Metal.bmp", true);
    playerCitadel = LoadPicture(pictures / "buildings.PCK" / "PlayerCitadel1.bmp", true);
    enemyCitadel = LoadPicture(pictures / "buildings.PCK" / "EnemyCitadel1.bmp", true);
    explosion = LoadPicture(pictures / "fireworks.PCK" / "expl1.bmp", true);
    // Explosions plays 16 frames, so this divisor must match it: a strip 1600 wide gives frames of
    // 100.
    explosionWidth = explosion.Width() / 16;
    openingMap = Backdrop(LoadPicture(pictures / "maps.pck" / "map_edgeofthestorm.jpg", false));
    goodMap = Backdrop(LoadPicture(pictures / "maps.pck" / "map_creation.jpg", false));
    evilMap = Backdrop(LoadPicture(pictures / "maps.pck" / "map_oblivion.jpg", false));
}

// 4 and any other number outside 0 to 3 give the ending with the face of Death. The Cast is const
// and shared, so several films can use it without loading the pictures again.
Film MakeFilm(int number, const std::shared_ptr<const Cast>& cast) {
    switch (number) {
    case 0:
        return Introduction(cast);
    case 1:
        return Outcome(cast, true);
    case 2:
        return Outcome(cast, false);
    case 3:
        return Ending(cast, true);
    default:
        return Ending(cast, false);
    }
}

} // namespace forge::films
