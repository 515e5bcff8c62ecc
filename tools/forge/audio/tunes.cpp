/*
 * Describes the game's tunes as data: each builder fills a TuneStyle with a fixed seed, key,
 * tempo, voices and a form, and nothing is composed here. GameTunes pairs the styles with file
 * names, and the caller passes each style to Compose. A form is a list of sections in playing
 * order, and sections that return share a chord list, so editing a, b or c changes each section
 * built from it. The scale tables are initialised at program start, so GameTunes must not be
 * called from another file's static initialiser.
 */
#include "tunes.h"

namespace forge::audio {

namespace {

// Each scale lists semitones above the tonic, and a chord's degree is an index into it, counted
// from 0. With tonic 62, degree 5 of this scale is 62 + 8 = 70, a B flat.
const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};
// Only the last step differs from kMinor, 11 for 10. It makes the triad on degree 4 major (7, 11,
// 14), which pulls harder towards the tonic.
const std::vector<int> kHarmonicMinor = {0, 2, 3, 5, 7, 8, 11};
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
// The second step lies one semitone above the tonic, which gives the chord on degree 1 its dark
// colour.
const std::vector<int> kPhrygian = {0, 1, 3, 5, 7, 8, 10};

// Chords as scale degrees: 0 the tonic chord, 3 the fourth, 4 the fifth, 5 the sixth...
Section Part(char theme, int bars, std::vector<int> chords, int intensity, bool melody = true,
             bool counter = false, bool drums = true) {
    // The values go to Section by position, so their order must follow its own. The three flags at
    // the end of a Part call are melody, counter and drums: a lone false drops the melody but
    // keeps the drums.
    return Section{theme, bars, std::move(chords), intensity, melody, counter, drums};
}

// The menu and battle tune: D minor, driving strings under brass.
TuneStyle BattlelustFinal() {
    TuneStyle s;
    s.title = "Battlelust";
    s.seed = 0xBA771E;
    s.tonic = 62;
    s.scale = kMinor;
    s.bpm = 132;
    s.busyMelody = true;
    s.melodyDensity = 0.9;
    // The first number of each voice agrees with the General MIDI programs counted from 0: 61 is a
    // brass section and 48 a string ensemble, as the comment above says.
    s.lead = {61, 92, 70};
    s.pad = {48, 84, 50};
    s.bass = {33, 100, 64};
    s.counter = {60, 78, 84};
    s.padStyle = PadStyle::Ostinato;
    s.bassStyle = BassStyle::Pulse;
    s.drumStyle = DrumStyle::Driving;
    // In D minor, a is Dm, B flat, F, C. It has four chords for its eight bars, while b has one
    // for each bar.
    std::vector<int> a = {0, 5, 2, 6}, b = {3, 3, 0, 0, 5, 6, 4, 4}, c = {5, 2, 6, 0};
    // 72 bars in all. C drops to intensity 0 without drums, so that the A after it, at 2, comes in
    // as a climax.
    s.form = {Part('I', 4, {0, 0, 5, 6}, 0, false),
              Part('A', 8, a, 1),
              Part('A', 8, a, 1, true, true),
              Part('B', 8, b, 2, true, true),
              Part('C', 8, c, 0, true, true, false),
              Part('A', 8, a, 2),
              Part('B', 8, b, 2, true, true),
              Part('A', 8, a, 1, true, true),
              Part('A', 8, a, 2),
              Part('O', 4, {0, 5, 6, 0}, 1, false)};
    return s;
}

// The earlier battle tune: E harmonic minor, faster, trumpet and trombone.
TuneStyle Battlelust() {
    TuneStyle s;
    s.title = "Battlelust (first cut)";
    s.seed = 0xBA7;
    s.tonic = 64;
    s.scale = kHarmonicMinor;
    s.bpm = 144;
    s.busyMelody = true;
    s.melodyDensity = 0.85;
    s.lead = {56, 88, 76};
    s.pad = {49, 82, 48};
    s.bass = {38, 96, 64};
    s.counter = {57, 80, 88};
    s.padStyle = PadStyle::Ostinato;
    s.bassStyle = BassStyle::Pulse;
    s.drumStyle = DrumStyle::Driving;
    // These use only degrees 0, 3, 4 and 5. In the harmonic minor scale the triads on 2 and 6 are
    // augmented and diminished, and would sound out of place here.
    std::vector<int> a = {0, 0, 5, 4}, b = {3, 5, 4, 0}, c = {5, 3, 4, 4};
    // C comes twice in a row, first bare at intensity 0, then with counter and drums at 1, as a
    // build-up to the A at 2.
    s.form = {Part('I', 4, {0, 4}, 0, false),      Part('A', 8, a, 1),
              Part('B', 8, b, 1, true, true),      Part('A', 8, a, 2),
              Part('B', 8, b, 2, true, true),      Part('C', 8, c, 0, true, false, false),
              Part('C', 8, c, 1, true, true),      Part('A', 8, a, 2),
              Part('B', 8, b, 2, true, true),      Part('A', 8, a, 1),
              Part('O', 4, {0, 4, 0, 0}, 1, false)};
    return s;
}

// The calm one: A minor, slow, celesta over a warm pad and a choir.
TuneStyle AmbienceFinal() {
    TuneStyle s;
    s.title = "Ambience";
    s.seed = 0xA3B1E;
    s.tonic = 69;
    s.scale = kMinor;
    s.bpm = 70;
    s.melodyDensity = 0.65;
    s.lead = {8, 112, 72};
    s.pad = {89, 104, 56};
    s.bass = {42, 100, 60};
    s.counter = {52, 88, 80};
    s.padStyle = PadStyle::Sustain;
    s.bassStyle = BassStyle::Pedal;
    // The sections below leave Part's drums flag at true, so the tune's lack of drums rests on
    // this style alone.
    s.drumStyle = DrumStyle::None;
    std::vector<int> a = {0, 5, 3, 0}, b = {5, 2, 6, 0}, c = {3, 0, 3, 4};
    s.form = {Part('I', 4, {0, 5}, 0, false),      Part('A', 8, a, 0),
              Part('B', 8, b, 1, true, true),      Part('A', 8, a, 0, true, true),
              Part('C', 8, c, 1, true, true),      Part('A', 8, a, 1),
              Part('O', 4, {3, 0}, 0, false, true)};
    return s;
}

// The good epilogue, fit for battle too: G major, flute over harp and pizzicato strings.
TuneStyle Forest() {
    TuneStyle s;
    s.title = "Forest";
    s.seed = 0xF0E57;
    s.tonic = 67;
    s.scale = kMajor;
    s.bpm = 112;
    s.melodyDensity = 0.85;
    s.busyMelody = true;
    s.lead = {73, 90, 70};
    s.pad = {46, 84, 52};
    s.bass = {45, 96, 72};
    s.counter = {71, 72, 88};
    s.padStyle = PadStyle::Arpeggio;
    s.bassStyle = BassStyle::Walking;
    s.drumStyle = DrumStyle::Light;
    // In G major, b ends on degree 4, a D chord. An A section follows each B, so that chord
    // resolves onto the G that opens a.
    std::vector<int> a = {0, 3, 4, 0}, b = {5, 3, 1, 4}, c = {3, 4, 2, 5};
    s.form = {Part('I', 4, {0, 3}, 0, false),      Part('A', 8, a, 1),
              Part('A', 8, a, 1, true, true),      Part('B', 8, b, 1),
              Part('A', 8, a, 2, true, true),      Part('C', 8, c, 0, true, true, false),
              Part('B', 8, b, 2, true, true),      Part('A', 8, a, 1),
              Part('O', 4, {3, 4, 0, 0}, 0, false)};
    return s;
}

// The evil epilogue, fit for battle too: C phrygian, oboe and bassoon over low strings and
// drums.
TuneStyle Odd() {
    TuneStyle s;
    s.title = "Odd";
    s.seed = 0x0DD;
    s.tonic = 60;
    s.scale = kPhrygian;
    s.bpm = 88;
    s.melodyDensity = 0.75;
    s.lead = {68, 90, 70};
    s.pad = {48, 80, 56};
    s.bass = {43, 96, 64};
    s.counter = {70, 80, 84};
    s.padStyle = PadStyle::Sustain;
    s.bassStyle = BassStyle::Pedal;
    s.drumStyle = DrumStyle::Tribal;
    // Degree 1 is D flat major here, a semitone above the C minor tonic chord; a swings between
    // the two before it ends on degree 6.
    std::vector<int> a = {0, 1, 0, 6}, b = {5, 1, 4, 0}, c = {3, 1, 0, 0};
    s.form = {Part('I', 4, {0, 1}, 0, false),        Part('A', 8, a, 1),
              Part('B', 8, b, 1, true, true),        Part('A', 8, a, 2),
              Part('C', 8, c, 0, true, true, false), Part('A', 8, a, 1, true, true),
              Part('O', 4, {0, 1, 0, 0}, 0, false)};
    return s;
}

// The credits: F major, piano with strings and choir, warm and hopeful.
TuneStyle LifeMusic() {
    TuneStyle s;
    s.title = "Life";
    s.seed = 0x11FE;
    s.tonic = 65;
    s.scale = kMajor;
    s.bpm = 96;
    s.melodyDensity = 0.8;
    s.lead = {0, 96, 64};
    s.pad = {48, 76, 48};
    s.bass = {32, 90, 64};
    s.counter = {52, 66, 84};
    s.padStyle = PadStyle::Sustain;
    s.bassStyle = BassStyle::Walking;
    s.drumStyle = DrumStyle::Light;
    std::vector<int> a = {0, 4, 5, 3}, b = {3, 4, 2, 5}, c = {5, 3, 0, 4};
    // Drums stay out until the first B, and leave again for C and the ending. The ending is eight
    // bars, twice the length of the opening.
    s.form = {Part('I', 4, {0, 4}, 0, false, false, false),
              Part('A', 8, a, 0, true, false, false),
              Part('A', 8, a, 1, true, true, false),
              Part('B', 8, b, 1),
              Part('A', 8, a, 2, true, true),
              Part('C', 8, c, 0, true, true, false),
              Part('B', 8, b, 1),
              Part('A', 8, a, 1, true, true),
              Part('O', 8, {3, 4, 0, 0}, 0, false, true, false)};
    return s;
}

} // namespace

std::vector<Tune> GameTunes() {
    // The names must differ, because the caller writes each tune to a file of that name and a
    // repeated one would overwrite the earlier tune.
    return {{"ambience(final).mid", AmbienceFinal()},
            {"battlelust(final).mid", BattlelustFinal()},
            {"forest1.mid", Forest()},
            {"odd.mid", Odd()},
            {"battlelust.mid", Battlelust()},
            {"LifeMusic.mid", LifeMusic()}};
}

} // namespace forge::audio
