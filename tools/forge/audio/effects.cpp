#include "effects.h"

#include "seeded.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace forge::audio {

namespace {

constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

size_t Count(double seconds) {
    return static_cast<size_t>(std::lround(seconds * kEffectRate));
}

// Fills `seconds` of sound from f(t) with t in seconds.
Samples Render(double seconds, const std::function<double(double)>& f) {
    Samples out(Count(seconds));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(f(static_cast<double>(i) / kEffectRate));
    return out;
}

// A one-pole low-pass over the samples, `cutoff` in Hz.
void LowPass(Samples& s, double cutoff) {
    double a = 1.0 - std::exp(-2.0 * kPi * cutoff / kEffectRate);
    double y = 0;
    for (float& x : s) {
        y += a * (x - y);
        x = static_cast<float>(y);
    }
}

void HighPass(Samples& s, double cutoff) {
    Samples low = s;
    LowPass(low, cutoff);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] -= low[i];
}

void Mix(Samples& into, const Samples& add, double at = 0, double gain = 1) {
    size_t offset = Count(at);
    if (into.size() < offset + add.size()) into.resize(offset + add.size(), 0.f);
    for (size_t i = 0; i < add.size(); ++i)
        into[offset + i] += static_cast<float>(add[i] * gain);
}

// Scales to the common peak and fades in and out so that no edge clicks.
void Finish(Samples& s, double fadeIn = 0.002, double fadeOut = 0.012) {
    float peak = 0;
    for (float x : s)
        peak = std::max(peak, std::fabs(x));
    if (peak > 0)
        for (float& x : s)
            x *= kEffectPeak / peak;
    size_t in = std::min(Count(fadeIn), s.size()), out = std::min(Count(fadeOut), s.size());
    for (size_t i = 0; i < in; ++i)
        s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

// White noise from a seeded generator.
Samples Noise(double seconds, uint64_t seed) {
    Seeded rng(seed);
    return Render(seconds, [&](double) { return rng.Signed(); });
}

// A sine whose frequency glides from f0 to f1 (exponentially) over the sound.
Samples Glide(double seconds, double f0, double f1, double decay) {
    double phase = 0;
    return Render(seconds, [&](double t) {
        double f = f0 * std::pow(f1 / f0, t / seconds);
        phase += 2 * kPi * f / kEffectRate;
        return std::sin(phase) * std::exp(-t * decay);
    });
}

// A bell: inharmonic partials with their own decays.
Samples Bell(double seconds, double f, double decay) {
    const double ratios[] = {1.0, 2.76, 5.40, 8.93};
    const double gains[] = {1.0, 0.5, 0.25, 0.12};
    return Render(seconds, [&](double t) {
        double v = 0;
        for (int k = 0; k < 4; ++k)
            v += gains[k] * std::sin(2 * kPi * f * ratios[k] * t) * std::exp(-t * decay * (1 + k));
        return v;
    });
}

Samples Envelope(Samples s, double attack, double decay) {
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kEffectRate;
        double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        s[i] *= static_cast<float>(a * std::exp(-t * decay));
    }
    return s;
}

// A button click: a short tone over a tick of noise.
Samples Click(double seconds, double f, uint64_t seed) {
    Samples tone = Glide(seconds, f, f * 0.8, 70);
    Samples tick = Envelope(Noise(seconds, seed), 0, 260);
    HighPass(tick, 1500);
    Mix(tone, tick, 0, 0.8);
    return tone;
}

Samples CantMove() {
    // Two low, dull buzzes: "no".
    auto buzz = [](double f) {
        return Render(0.12, [f](double t) {
            double square = std::sin(2 * kPi * f * t) > 0 ? 1.0 : -1.0;
            return square * std::min(1.0, t / 0.004) * std::exp(-t * 12);
        });
    };
    Samples s = buzz(196);
    Mix(s, buzz(156), 0.14);
    LowPass(s, 1400);
    return s;
}

Samples Drain() {
    // Mana running out: a wavering tone sinking away.
    double phase = 0;
    return Render(0.45, [&](double t) {
        double f = 880 * std::pow(0.25, t / 0.45) * (1 + 0.03 * std::sin(2 * kPi * 14 * t));
        phase += 2 * kPi * f / kEffectRate;
        return (std::sin(phase) + 0.3 * std::sin(2 * phase)) * std::min(1.0, t / 0.01) *
               (1 - t / 0.45);
    });
}

Samples Boom(double seconds, uint64_t seed, double cutoff, double decay, double thump) {
    Samples s = Envelope(Noise(seconds, seed), 0.004, decay);
    LowPass(s, cutoff);
    LowPass(s, cutoff * 1.5);
    Mix(s, Glide(seconds, thump, thump * 0.45, decay * 0.9), 0, 0.6);
    return s;
}

Samples ElementDestroyed() {
    // The element crumbles: a low burst and falling grit.
    Samples s = Boom(0.55, 11, 900, 7, 90);
    Samples grit = Envelope(Noise(0.4, 12), 0.02, 9);
    HighPass(grit, 2500);
    Mix(s, grit, 0.08, 0.18);
    return s;
}

Samples ElementExplosion() {
    return Boom(0.7, 21, 1300, 6, 70);
}

Samples ElementMelee() {
    // A blow: a thump with a smack of noise.
    Samples s = Glide(0.22, 160, 70, 22);
    Samples smack = Envelope(Noise(0.22, 31), 0.001, 45);
    LowPass(smack, 3500);
    Mix(s, smack, 0, 0.9);
    return s;
}

Samples ElementRanged() {
    // A bolt leaving: a rising whoosh.
    Samples s = Envelope(Noise(0.26, 41), 0.03, 10);
    LowPass(s, 2500);
    HighPass(s, 500);
    Mix(s, Envelope(Glide(0.26, 420, 1400, 0), 0.02, 14), 0, 0.35);
    return s;
}

Samples ElementRising() {
    // The element rising out of the ground: a low swell with a shimmer on top.
    Samples s = Render(0.55, [](double t) {
        double swell = std::sin(kPi * t / 0.55);
        return swell * (std::sin(2 * kPi * (110 + 140 * t) * t) * 0.7 +
                        0.25 * std::sin(2 * kPi * (660 + 500 * t) * t));
    });
    Samples dust = Envelope(Noise(0.55, 51), 0.2, 4);
    LowPass(dust, 700);
    Mix(s, dust, 0, 0.4);
    return s;
}

Samples ManastoneConstructed() {
    // A chime: a rising pair of bells, a fifth apart.
    Samples s = Bell(1.1, 1046.5, 3.2);
    Mix(s, Bell(0.95, 1568.0, 3.2), 0.14, 0.8);
    return s;
}

Samples ManastoneDestroyed() {
    // A shatter: a crack and a shower of glassy shards.
    Samples s = Envelope(Noise(0.9, 61), 0.001, 14);
    HighPass(s, 1800);
    Seeded rng(62);
    for (int i = 0; i < 26; ++i) {
        double at = 0.01 + 0.5 * rng.Unit() * rng.Unit();
        double f = 2400 + 4200 * rng.Unit();
        Mix(s,
            Render(0.25, [f](double t) { return std::sin(2 * kPi * f * t) * std::exp(-t * 30); }),
            at, 0.25 + 0.35 * rng.Unit());
    }
    Mix(s, Glide(0.3, 240, 120, 16), 0, 0.5);
    return s;
}

Samples ManastonePlaced() {
    // A stone set down: a heavy knock and a low bell.
    Samples s = Glide(0.4, 120, 80, 14);
    Samples knock = Envelope(Noise(0.1, 71), 0.001, 60);
    LowPass(knock, 1800);
    Mix(s, knock, 0, 0.8);
    Mix(s, Bell(0.4, 392, 6), 0.01, 0.35);
    return s;
}

} // namespace

std::vector<SoundEffect> MakeEffects() {
    std::vector<SoundEffect> effects = {
        {"click1.wav", Click(0.07, 1800, 1)},
        {"click2.wav", Click(0.055, 2600, 2)},
        {"cantmove.wav", CantMove()},
        {"drain.wav", Drain()},
        {"element_destroyed.wav", ElementDestroyed()},
        {"element_explosion.wav", ElementExplosion()},
        {"element_melee.wav", ElementMelee()},
        {"element_ranged.wav", ElementRanged()},
        {"element_rising.wav", ElementRising()},
        {"manastone_constructed.wav", ManastoneConstructed()},
        {"manastone_destroyed.wav", ManastoneDestroyed()},
        {"manastone_placed.wav", ManastonePlaced()},
    };
    for (SoundEffect& e : effects)
        Finish(e.samples);
    return effects;
}

std::vector<uint8_t> WavFile(const std::vector<float>& samples, int rate) {
    std::vector<uint8_t> out;
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(t[i]));
    };
    uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    out.reserve(44 + data);
    tag("RIFF");
    put(36 + data, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(static_cast<uint32_t>(rate), 4);
    put(static_cast<uint32_t>(rate) * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(data, 4);
    for (float x : samples) {
        auto v = static_cast<int16_t>(std::lround(std::clamp(x, -1.f, 1.f) * 32767.f));
        put(static_cast<uint16_t>(v), 2);
    }
    return out;
}

} // namespace forge::audio
