#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace forge::audio {

// How the parts of a tune move.
enum class PadStyle { Sustain, Arpeggio, Ostinato };
enum class BassStyle { Pedal, Pulse, Walking };
enum class DrumStyle { None, Driving, Light, Tribal };

// One General MIDI instrument on a channel of its own.
struct Instrument {
    int program = 0;  // General MIDI program, 0-based
    int volume = 100; // controller 7
    int pan = 64;     // controller 10
};

// A stretch of the tune: its chords (scale degrees, one a bar, repeated as needed), how
// strongly it plays and which parts play in it.
struct Section {
    char theme = 'A'; // sections with one theme share their melody, varied
    int bars = 8;
    std::vector<int> chords;
    int intensity = 1; // 0 quiet, 1 full, 2 climax
    bool melody = true;
    bool counter = false;
    bool drums = true;
};

// Everything that gives a tune its character.
struct TuneStyle {
    std::string title;
    uint64_t seed = 1;
    int tonic = 62;         // MIDI key of the tonic in the melody's octave
    std::vector<int> scale; // semitones above the tonic, seven of them
    double bpm = 120;
    double melodyDensity = 0.8; // share of melody slots that sound
    bool busyMelody = false;    // shorter notes
    Instrument lead, pad, bass, counter;
    PadStyle padStyle = PadStyle::Sustain;
    BassStyle bassStyle = BassStyle::Pedal;
    DrumStyle drumStyle = DrumStyle::None;
    std::vector<Section> form;
};

// The tune as a Standard MIDI File.
std::vector<uint8_t> Compose(const TuneStyle& style);

// The length of the tune in seconds, from its form and tempo (the last chord rings one bar
// more).
double TuneSeconds(const TuneStyle& style);

} // namespace forge::audio
