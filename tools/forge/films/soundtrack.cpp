/*
 * Synthesises a film's sound from sine waves and filtered noise. Each instrument turns its times
 * in seconds into sample positions and adds its wave to the shared buffer mix_, so sounds may
 * overlap and be placed in any order. Levels are only relative until Finish scales the whole mix
 * to its loudest sample and converts it to 16 bits. Boom, Rumble and Whoosh draw on one noise
 * state, so reordering them changes their exact samples.
 */
#include "soundtrack.h"

#include <algorithm>
#include <cmath>

namespace forge::films {

namespace {

constexpr float kTau = 6.2831853f;

// Negative times count as 0, which also keeps the conversion to an unsigned size valid.
size_t SampleAt(float seconds) {
    return static_cast<size_t>(std::max(0.0f, seconds) * kSampleRate);
}

} // namespace

// Note 69 is 440 Hz and twelve steps double the pitch, so 81 gives 880 and 57 gives 220.
float Note(int midi) {
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

Soundtrack::Soundtrack(float seconds) : mix_(SampleAt(seconds), 0.0f) {}

// A linear congruential step; dropping the low 8 bits leaves 24, which a float holds exactly,
// scaled to -1 up to just under 1.
float Soundtrack::Noise() {
    noise_ = noise_ * 1664525u + 1013904223u;
    return (noise_ >> 8) / 8388608.0f - 1.0f;
}

// Samples past the end are dropped, so a sound may ring beyond the film's length.
void Soundtrack::Add(size_t at, float value) {
    if (at < mix_.size()) mix_[at] += value;
}

void Soundtrack::Pad(float start, float length, const std::vector<int>& notes, float level,
                     float attack, float release) {
    const size_t s0 = SampleAt(start), n = SampleAt(length);
    for (size_t v = 0; v < notes.size(); ++v) {
        // Two voices per note, 0.25% below and above, beat slowly against each other: 440 Hz
        // becomes 438.9 and 441.1.
        for (int detune = -1; detune <= 1; detune += 2) {
            float f = Note(notes[v]) * (1 + detune * 0.0025f);
            float phase = static_cast<float>(v) * 1.3f;
            for (size_t i = 0; i < n; ++i) {
                float t = static_cast<float>(i) / kSampleRate;
                // The smallest of the three makes a ramp up, a hold and a ramp down: with length
                // 4, attack 1 and release 2, both t = 0.5 and t = 3 give 0.5.
                float env = std::min({1.0f, t / attack, (length - t) / release});
                if (env <= 0) continue;
                float vib = 1 + 0.002f * std::sin(kTau * 4.5f * t + phase);
                float x = kTau * f * vib * t + phase;
                // A soft tone: the fundamental with a little of its octave and twelfth.
                float y = std::sin(x) + 0.3f * std::sin(2 * x) + 0.12f * std::sin(3 * x);
                // Dividing by the number of voices keeps a big chord from being louder than a
                // small one.
                Add(s0 + i, y * env * level / (notes.size() * 2));
            }
        }
    }
}

void Soundtrack::Bell(float start, int note, float level, float decay) {
    const float f = Note(note);
    // Each row is frequency ratio, level and speed of decay; the ratios are not whole numbers,
    // which gives the metallic ring, and higher partials die sooner.
    const float partials[][3] = {
        {1, 1, 1}, {2.76f, 0.5f, 1.6f}, {5.4f, 0.25f, 2.6f}, {8.93f, 0.12f, 4.0f}};
    // After twice the decay time the fundamental is down to exp(-4), about 0.018, so little is cut
    // off.
    const size_t s0 = SampleAt(start), n = SampleAt(decay * 2);
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float y = 0;
        for (const auto& p : partials)
            y += p[1] * std::exp(-t * p[2] / decay * 2) * std::sin(kTau * f * p[0] * t);
        float attack = std::min(1.0f, t / 0.004f);
        Add(s0 + i, y * attack * level * 0.5f);
    }
}

void Soundtrack::Horn(float start, float length, int note, float level) {
    const float f = Note(note);
    const size_t s0 = SampleAt(start), n = SampleAt(length);
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float env = std::min({1.0f, t / 0.08f, (length - t) / 0.35f});
        if (env <= 0) continue;
        // Upper harmonics are scaled by powers of this, so the tone brightens as it swells and
        // dulls as it fades.
        float open = 0.35f + 0.65f * env;
        float vib = 1 + 0.004f * std::sin(kTau * 5.2f * t) * std::min(1.0f, t / 0.4f);
        float y = 0;
        for (int h = 1; h <= 6; ++h)
            y += std::pow(open, static_cast<float>(h - 1)) / h * std::sin(kTau * f * vib * h * t);
        Add(s0 + i, y * env * level * 0.45f);
    }
}

void Soundtrack::Boom(float start, float level, float length) {
    const size_t s0 = SampleAt(start), n = SampleAt(length);
    float low = 0, phase = 0;
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float f = 38 + 70 * std::exp(-t * 6);
        // The pitch falls from 108 Hz towards 38, so phase is summed step by step; multiplying the
        // current pitch by t would bend it wrongly.
        phase += kTau * f / kSampleRate;
        float env = std::exp(-t * 3.2f / length) * std::min(1.0f, t / 0.003f);
        low += (Noise() - low) * 0.06f;
        float crack = Noise() * std::exp(-t * 30);
        Add(s0 + i, (std::sin(phase) * 0.8f + low * 1.6f + crack * 0.35f) * env * level);
    }
}

void Soundtrack::Rumble(float start, float length, float level) {
    const size_t s0 = SampleAt(start), n = SampleAt(length);
    float a = 0, b = 0;
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float env = std::min({1.0f, t / 0.6f, (length - t) / 0.8f});
        if (env <= 0) continue;
        a += (Noise() - a) * 0.02f;
        // A second low-pass after the first leaves only the deep part of the noise, very quiet,
        // hence the factor 9 below.
        b += (a - b) * 0.02f;
        float roll = 0.7f + 0.3f * std::sin(kTau * 0.7f * t);
        Add(s0 + i, b * 9 * env * roll * level);
    }
}

void Soundtrack::Whoosh(float start, float length, float level) {
    const size_t s0 = SampleAt(start), n = SampleAt(length);
    float a = 0, b = 0;
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float x = t / length;
        float env = std::sin(x * 3.14159f);
        // The filter opens to 0.23 at the middle and closes to 0.03 at the ends; the difference of
        // the two stages keeps a band that rises and falls.
        float cut = 0.03f + 0.2f * env;
        a += (Noise() - a) * cut;
        b += (a - b) * cut;
        Add(s0 + i, (a - b) * 2.5f * env * env * level);
    }
}

std::vector<int16_t> Soundtrack::Finish() const {
    // The tiny floor avoids dividing by zero when the mix is silent.
    float peak = 1e-6f;
    for (float v : mix_)
        peak = std::max(peak, std::abs(v));
    // -3 dBFS.
    const float gain = 0.7079f * 32767 / peak;
    const size_t fade = SampleAt(0.02f);
    std::vector<int16_t> out(mix_.size());
    for (size_t i = 0; i < mix_.size(); ++i) {
        // Ramps of 20 ms bring the first and last samples to zero, so the sound starts and stops
        // without a click.
        float edge = std::min(
            {1.0f, static_cast<float>(i) / fade, static_cast<float>(mix_.size() - 1 - i) / fade});
        out[i] = static_cast<int16_t>(std::lround(mix_[i] * gain * edge));
    }
    return out;
}

} // namespace forge::films
