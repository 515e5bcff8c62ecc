#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace forge::audio {

constexpr int kEffectRate = 44100;

// A sound effect: its file name inside "sounds.pck" and its samples in [-1, 1].
struct SoundEffect {
    std::string name;
    std::vector<float> samples;
};

// The game's twelve sound effects, synthesised, each scaled to its peak and faded at both
// ends.
std::vector<SoundEffect> MakeEffects();

// The effect as a 16-bit mono PCM WAV file.
std::vector<uint8_t> WavFile(const std::vector<float>& samples, int rate = kEffectRate);

// The loudest sample any effect reaches: 0.63 of full scale, 4 dB below it.
constexpr float kEffectPeak = 0.63f;

} // namespace forge::audio
