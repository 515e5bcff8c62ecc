#pragma once
// A film's sound, synthesised: held chords, bells, brass notes, booms and rumbles mixed into
// one mono track.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace forge::films {

inline constexpr int kSampleRate = 22050;

// Frequencies of notes: Note(57) is A3, 220 Hz (MIDI numbering).
float Note(int midi);

class Soundtrack {
  public:
    explicit Soundtrack(float seconds);

    // A held chord of soft, slightly detuned voices that swells in and out.
    void Pad(float start, float length, const std::vector<int>& notes, float level, float attack,
             float release);
    // A struck bell: inharmonic partials dying away.
    void Bell(float start, int note, float level, float decay = 2.5f);
    // A brass-like note: harmonics that open up as it swells.
    void Horn(float start, float length, int note, float level);
    // A deep impact: a falling sine and a burst of dark noise.
    void Boom(float start, float level, float length = 1.2f);
    // Low, rolling noise.
    void Rumble(float start, float length, float level);
    // Rushing air rising and falling.
    void Whoosh(float start, float length, float level);

    // The finished track as 16-bit samples: peaks at -3 dBFS, short fades at both ends.
    std::vector<int16_t> Finish() const;

  private:
    float Noise();
    void Add(size_t at, float value);

    std::vector<float> mix_;
    uint32_t noise_ = 22222;
};

} // namespace forge::films
