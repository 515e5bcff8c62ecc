#include "composer.h"

#include "seeded.h"
#include "smf.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

namespace forge::audio {

namespace {

constexpr uint16_t kDivision = 480; // ticks per quarter note
constexpr uint32_t kEighth = kDivision / 2;
constexpr uint32_t kBar = kDivision * 4;
constexpr int kLeadChannel = 0, kPadChannel = 1, kBassChannel = 2, kCounterChannel = 3;
constexpr int kDrumChannel = 9;
// The driving ostinato turns through these channels, one a note, and silences a channel's
// earlier note as it starts the next one there. A note of the string ensemble sounds in five
// voices that ring for three seconds after it ends; a channel's next note comes five eighths
// after its last (1.1 s at the menu's tempo), when that note's tail has fallen some 40 dB and
// lies under the new note. The synthesiser then holds 40% fewer voices for the same music.
constexpr int kOstinatoChannels[] = {kPadChannel, 4, 5, 6, 7};

// General MIDI percussion keys.
constexpr int kKick = 36, kSnare = 38, kClosedHat = 42, kOpenHat = 46, kCrash = 49, kRide = 51;
constexpr int kLowTom = 41, kMidTom = 45, kHighTom = 48, kTambourine = 54, kShaker = 82;

// The key of a scale degree (0 the tonic, 7 an octave up, negative below).
int Key(const TuneStyle& s, int degree) {
    // Rounds down for negative degrees too, where plain division would round towards zero, so that
    // step stays within 0 to 6 and can index the seven-note scale. Degree -1 gives octave -1 and
    // step 6; degree -8 gives octave -2 and step 6.
    int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    int step = degree - octave * 7;
    return s.tonic + 12 * octave + s.scale[static_cast<size_t>(step)];
}

// The chord tones of a chord on `root`: root, third and fifth, as degrees.
bool IsChordTone(int degree, int root) {
    // The second modulo brings a negative remainder back into 0 to 6, so octaves don't matter:
    // degree 0 over root 4 gives 3, which is no chord tone.
    int d = ((degree - root) % 7 + 7) % 7;
    return d == 0 || d == 2 || d == 4;
}

// Searches outwards and tries the lower side first, so a tie goes down: over root 0, degree 3
// becomes 2, while degree 6 becomes 7. Chord tones lie at most three degrees apart, so one is
// found within a distance of 1.
int NearestChordTone(int degree, int root) {
    for (int distance = 0; distance < 4; ++distance) {
        if (IsChordTone(degree - distance, root)) return degree - distance;
        if (IsChordTone(degree + distance, root)) return degree + distance;
    }
    return degree;
}

// The clamp keeps the velocity above zero, which MIDI would read as a note off. Each call draws
// from the generator.
int Velocity(int base, Seeded& rng, int spread = 5) {
    return std::clamp(base + rng.Range(-spread, spread), 20, 110);
}

// A melody bar: note lengths in eighths (0 marks a rest of one eighth), summing to eight.
using Rhythm = std::vector<int>;

// Every rhythm must add up to eight eighths, because the next bar starts at a fixed tick whatever
// this one holds.
const std::vector<Rhythm> kCalmRhythms = {{8}, {4, 4}, {6, 2}, {4, 2, 2}, {2, 6}, {3, 1, 4}};
const std::vector<Rhythm> kBusyRhythms = {{2, 2, 2, 2},    {3, 1, 2, 2}, {2, 1, 1, 4},
                                          {1, 1, 2, 2, 2}, {3, 3, 2},    {2, 2, 4},
                                          {1, 1, 1, 1, 4}};

// A theme: two bars of rhythm and the steps of its contour.
struct Theme {
    Rhythm first, second;
    std::vector<int> steps;
    int start = 2; // degree of its first note
};

Theme MakeTheme(const TuneStyle& s, Seeded& rng) {
    const auto& pool = s.busyMelody ? kBusyRhythms : kCalmRhythms;
    Theme t;
    t.first = pool[static_cast<size_t>(rng.Range(0, static_cast<int>(pool.size()) - 1))];
    t.second = pool[static_cast<size_t>(rng.Range(0, static_cast<int>(pool.size()) - 1))];
    // Repeated entries are weights: half of the ten are a single step up or down, and leaps of
    // three come up one time in five.
    const int stepChoices[] = {1, -1, 2, -2, 1, -1, 0, 3, -3, 1};
    // Eight steps for each of the theme's two bars; MelodyBar starts the second bar at index 8.
    for (int i = 0; i < 16; ++i)
        t.steps.push_back(stepChoices[rng.Range(0, 9)]);
    t.start = rng.Range(2, 6);
    return t;
}

struct Writer {
    const TuneStyle& s;
    Seeded rng;
    MidiTrack lead, pad, bass, counter, drums;
    std::map<char, Theme> themes;
    std::map<char, int> appearances; // sections of each theme written so far
    int melodyDegree = 4;
    size_t ostinatoNotes = 0; // written so far

    explicit Writer(const TuneStyle& style) : s(style), rng(style.seed) {}

    // The chords repeat when the section is longer than their list: with four chords, bar 5 takes
    // chord 1. The list must not be empty.
    int Chord(const Section& sec, int bar) const {
        return sec.chords[static_cast<size_t>(bar) % sec.chords.size()];
    }

    // One bar of melody over `root`, from the theme's bar `which` (0 or 1), shifted by
    // `shift` degrees; the cadence bar ends on a long chord tone. A theme that comes back
    // (`vary`) now and then turns a long note into the note and its neighbour.
    void MelodyBar(uint32_t start, const Theme& theme, int which, int root, int shift, bool cadence,
                   int intensity, bool vary) {
        // A cadence drops the theme's rhythm for two half notes but still moves by the theme's
        // steps.
        const Rhythm rhythm = cadence ? Rhythm{4, 4} : (which == 0 ? theme.first : theme.second);
        uint32_t t = start;
        size_t stepIndex = static_cast<size_t>(which) * 8;
        for (size_t i = 0; i < rhythm.size(); ++i) {
            uint32_t length = static_cast<uint32_t>(rhythm[i]) * kEighth;
            bool last = i + 1 == rhythm.size();
            // The opening note of the theme's first bar is set outright, which is where the shift
            // comes in. The other notes step on from the previous degree.
            int degree = i == 0 && which == 0 && !cadence
                             ? theme.start + shift
                             : melodyDegree + theme.steps[stepIndex++ % theme.steps.size()];
            // Strong and long notes sit on the chord.
            if (i == 0 || rhythm[i] >= 4 || (cadence && last))
                degree = NearestChordTone(degree, root);
            // Keep it in a singable range, about an octave and a half.
            while (degree > 11)
                degree -= 2;
            // Folding by two degrees keeps the result within 0 to 11: 13 becomes 11 and -1 becomes
            // 1.
            while (degree < 0)
                degree += 2;
            // Stored even if the slot stays silent, so a rest still moves the contour along.
            melodyDegree = degree;
            bool sounds = cadence || i == 0 || rng.Chance(s.melodyDensity);
            if (sounds) {
                int accent = t == start ? 8 : 0;
                int base = 70 + intensity * 8 + accent;
                // Legato for long notes, a little detached for short ones.
                uint32_t held = rhythm[i] >= 2 ? length - 20 : length * 3 / 4;
                // Splits a long note in two: 960 ticks become two notes of 460, each with a gap of
                // 20. The neighbour is not stored in melodyDegree, so the next step counts from
                // the main note. The last cadence note is left whole to close the phrase.
                if (vary && rhythm[i] >= 4 && !(cadence && last) && rng.Chance(0.35)) {
                    uint32_t half = length / 2;
                    int neighbour = degree + (rng.Chance(0.5) ? 1 : -1);
                    lead.Note(t, half - 20, kLeadChannel, Key(s, degree), Velocity(base, rng));
                    lead.Note(t + half, half - 20, kLeadChannel, Key(s, neighbour),
                              Velocity(base - 6, rng));
                } else {
                    lead.Note(t, held, kLeadChannel, Key(s, degree), Velocity(base, rng));
                }
            }
            t += length;
        }
    }

    void PadBar(uint32_t start, int root, int intensity, int barInSection) {
        int base = 50 + intensity * 6;
        int chord[3] = {root, root + 2, root + 4};
        switch (s.padStyle) {
        case PadStyle::Sustain:
            for (int d : chord)
                pad.Note(start, kBar - 10, kPadChannel, Key(s, d - 7), Velocity(base, rng, 3));
            break;
        case PadStyle::Arpeggio: {
            const int pattern[] = {0, 1, 2, 3, 2, 1, 0, 1};
            for (int i = 0; i < 8; ++i) {
                int d = pattern[i] == 3 ? root + 7 : chord[pattern[i]];
                pad.Note(start + static_cast<uint32_t>(i) * kEighth, kEighth * 2, kPadChannel,
                         Key(s, d - 7), Velocity(base + (i == 0 ? 6 : 0), rng, 4));
            }
            break;
        }
        case PadStyle::Ostinato: {
            // Driving eighths on root and fifth, the third joining on the off-beats.
            for (int i = 0; i < 8; ++i) {
                int d = (i % 4 == 3) ? root + 2 : (i % 2 ? root + 4 : root);
                if (barInSection % 4 == 3 && i >= 6) d = root + 5; // a lift into the next bar
                const uint32_t t = start + static_cast<uint32_t>(i) * kEighth;
                const int channel =
                    kOstinatoChannels[ostinatoNotes++ % std::size(kOstinatoChannels)];
                pad.Control(t, channel, 120, 0); // all sound off: the channel's earlier tail
                pad.Note(t, kEighth - 30, channel, Key(s, d - 7),
                         Velocity(base + (i % 2 ? 0 : 8), rng, 3));
            }
            break;
        }
        }
    }

    void BassBar(uint32_t start, int root, int nextRoot, int intensity) {
        int base = 72 + intensity * 6;
        // Two octaves below the chord's root in the melody's octave.
        int low = root - 14;
        switch (s.bassStyle) {
        case BassStyle::Pedal:
            bass.Note(start, kBar - 20, kBassChannel, Key(s, low), Velocity(base, rng, 3));
            break;
        case BassStyle::Pulse:
            for (int i = 0; i < 8; ++i) {
                // Half of the time the last eighth jumps up an octave.
                int d = (i == 7 && rng.Chance(0.5)) ? low + 7 : low;
                bass.Note(start + static_cast<uint32_t>(i) * kEighth, kEighth - 40, kBassChannel,
                          Key(s, d), Velocity(base + (i % 2 ? -6 : 4), rng, 3));
            }
            break;
        case BassStyle::Walking: {
            int next = nextRoot - 14;
            // Root, third and fifth, then a degree beside the next root, below it if the bass is
            // to rise and above it otherwise. From root 3 to root 0, low is -11 and next is -14,
            // so the line ends on -13.
            int line[4] = {low, low + 2, low + 4, next + (next > low ? -1 : 1)};
            for (int i = 0; i < 4; ++i)
                bass.Note(start + static_cast<uint32_t>(i) * kDivision, kDivision - 40,
                          kBassChannel, Key(s, line[i]), Velocity(base, rng, 4));
            break;
        }
        }
    }

    void CounterBar(uint32_t start, int root, int intensity) {
        // Long notes on the third or fifth of the chord, above the pad.
        int d = rng.Chance(0.5) ? root + 2 : root + 4;
        counter.Note(start, kBar - 40, kCounterChannel, Key(s, d),
                     Velocity(52 + intensity * 6, rng, 3));
    }

    void Hit(uint32_t t, int key, int velocity) {
        drums.Note(t, kEighth / 2, kDrumChannel, key, Velocity(velocity, rng, 4));
    }

    void DrumBar(uint32_t start, int intensity, bool sectionStart, bool fill) {
        int lift = intensity * 6;
        auto at = [&](int eighth) { return start + static_cast<uint32_t>(eighth) * kEighth; };
        switch (s.drumStyle) {
        case DrumStyle::None:
            // Returns before any draw; Compose leaves the drum track out for this style.
            return;
        case DrumStyle::Driving:
            if (sectionStart) Hit(start, kCrash, 80 + lift);
            // Intensity 0 plays the ride, 1 the closed hat, and 2 adds the open hat on the
            // off-beats, which are also softer.
            for (int i = 0; i < 8; ++i)
                Hit(at(i), intensity >= 2 && i % 2 ? kOpenHat : (intensity ? kClosedHat : kRide),
                    (i % 2 ? 50 : 62) + lift);
            Hit(at(0), kKick, 88 + lift);
            Hit(at(3), kKick, 70 + lift);
            Hit(at(4), kKick, 84 + lift);
            Hit(at(2), kSnare, 80 + lift);
            Hit(at(6), kSnare, 82 + lift);
            // The falling toms sound on top of the kick and snare already written, not in their
            // place.
            if (fill) {
                Hit(at(5), kHighTom, 78 + lift);
                Hit(at(6), kMidTom, 80 + lift);
                Hit(at(7), kLowTom, 84 + lift);
            }
            break;
        case DrumStyle::Light:
            // This style has no accent for a section's start and no fill.
            for (int i = 0; i < 8; ++i)
                Hit(at(i), kShaker, (i % 2 ? 46 : 56) + lift);
            Hit(at(0), kKick, 64 + lift);
            Hit(at(4), kKick, 56 + lift);
            if (intensity) Hit(at(6), kTambourine, 58 + lift);
            break;
        case DrumStyle::Tribal:
            Hit(at(0), kLowTom, 84 + lift);
            Hit(at(3), kLowTom, 66 + lift);
            Hit(at(4), kMidTom, 74 + lift);
            Hit(at(6), kLowTom, 70 + lift);
            if (intensity) Hit(at(7), kMidTom, 60 + lift);
            if (sectionStart) Hit(start, kKick, 84 + lift);
            if (fill)
                for (int i = 4; i < 8; ++i)
                    Hit(at(i), kHighTom, 60 + 5 * i);
            break;
        }
    }

    void WriteSection(uint32_t start, const Section& sec, bool lastSection) {
        auto found = themes.find(sec.theme);
        if (found == themes.end()) found = themes.emplace(sec.theme, MakeTheme(s, rng)).first;
        const Theme& theme = found->second;
        const bool vary = appearances[sec.theme]++ > 0;
        // Each time a theme comes back it is lifted or lowered a little.
        int shift = rng.Range(-1, 1);
        // The section's loudness on every channel: quiet stretches sit back, the climax opens up.
        const int expression = 102 + 12 * std::clamp(sec.intensity, 0, 2);
        const std::pair<MidiTrack*, int> parts[] = {{&lead, kLeadChannel},
                                                    {&pad, kPadChannel},
                                                    {&bass, kBassChannel},
                                                    {&counter, kCounterChannel}};
        for (auto [track, channel] : parts)
            track->Control(start, channel, 11, expression);
        if (s.padStyle == PadStyle::Ostinato)
            for (int channel : kOstinatoChannels)
                if (channel != kPadChannel) pad.Control(start, channel, 11, expression);
        for (int bar = 0; bar < sec.bars; ++bar) {
            uint32_t t = start + static_cast<uint32_t>(bar) * kBar;
            int root = Chord(sec, bar);
            int next = bar + 1 < sec.bars ? Chord(sec, bar + 1) : sec.chords.front();
            PadBar(t, root, sec.intensity, bar);
            BassBar(t, root, next, sec.intensity);
            if (sec.counter) CounterBar(t, root, sec.intensity);
            if (sec.drums) DrumBar(t, sec.intensity, bar == 0, bar == sec.bars - 1 && !lastSection);
            if (sec.melody) {
                int inPhrase = bar % 4;
                bool cadence = inPhrase == 3;
                int barShift = shift + (inPhrase == 2 ? 2 : 0) + (bar >= 4 ? -1 : 0);
                MelodyBar(t, theme, inPhrase % 2, root, barShift, cadence, sec.intensity, vary);
            }
        }
    }
};

void SetupChannel(MidiTrack& track, int channel, const Instrument& in) {
    track.Control(0, channel, 0, 0); // bank 0
    track.Program(0, channel, in.program);
    track.Control(0, channel, 7, in.volume);
    track.Control(0, channel, 11, 127);
    track.Control(0, channel, 10, in.pan);
    track.Control(0, channel, 91, 48); // reverb
}

void Setup(MidiTrack& track, const std::string& name, int channel, const Instrument& in) {
    track.Name(name);
    SetupChannel(track, channel, in);
}

} // namespace

double TuneSeconds(const TuneStyle& style) {
    // Starts at one for the closing chord's bar: 16 bars at 120 bpm last 17 * 4 * 60 / 120 = 34
    // seconds.
    int bars = 1;
    for (const Section& s : style.form)
        bars += s.bars;
    return bars * 4 * 60.0 / style.bpm;
}

std::vector<uint8_t> Compose(const TuneStyle& style) {
    Writer w(style);
    MidiTrack conductor;
    conductor.Name(style.title);
    conductor.Tempo(0, style.bpm);
    conductor.TimeSignature(0, 4, 4);
    Setup(w.lead, "Melody", kLeadChannel, style.lead);
    Setup(w.pad, "Harmony", kPadChannel, style.pad);
    if (style.padStyle == PadStyle::Ostinato)
        for (int channel : kOstinatoChannels)
            if (channel != kPadChannel) SetupChannel(w.pad, channel, style.pad);
    Setup(w.bass, "Bass", kBassChannel, style.bass);
    Setup(w.counter, "Counter melody", kCounterChannel, style.counter);
    w.drums.Name("Drums");
    w.drums.Control(0, kDrumChannel, 7, 96);
    w.drums.Control(0, kDrumChannel, 91, 36);

    uint32_t t = 0;
    for (size_t i = 0; i < style.form.size(); ++i) {
        w.WriteSection(t, style.form[i], i + 1 == style.form.size());
        t += static_cast<uint32_t>(style.form[i].bars) * kBar;
    }
    // The last chord: the tonic, held for a bar.
    for (int d : {0, 2, 4})
        w.pad.Note(t, kBar - 10, kPadChannel, Key(style, d - 7), 54);
    w.bass.Note(t, kBar - 10, kBassChannel, Key(style, -14), 70);
    w.lead.Note(t, kBar - 10, kLeadChannel, Key(style, 7), 66);
    conductor.Marker(t + kBar, "End"); // the tune lasts until the last chord has rung

    std::vector<MidiTrack> tracks = {conductor, w.lead, w.pad, w.bass, w.counter};
    if (style.drumStyle != DrumStyle::None) tracks.push_back(w.drums);
    return StandardMidiFile(tracks, kDivision);
}

} // namespace forge::audio
