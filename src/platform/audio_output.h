#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zelk {

// The sound device as the players see it: one tune at a time, and the sound effects, each on
// a voice of its own.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;

    // True when standard MIDI files can play (a MIDI synthesiser and its sound font are there).
    virtual bool CanPlayMidi() const = 0;

    // Loads a MIDI file, named `name`, from its bytes as the one tune, dropping the previous
    // one. False, with `error` set, when it cannot be decoded; there is then no tune.
    virtual bool LoadTune(std::string_view name, std::string_view bytes, std::string& error) = 0;
    // Starts the tune from its beginning, once; nothing without a tune.
    virtual void PlayTune() = 0;
    virtual void StopTune() = 0;
    virtual bool TunePlaying() const = 0;

    // Loads a WAV file, named `name`, from its bytes onto a voice (0 and up). False, with
    // `error` set, when it cannot be decoded; the voice is then silent.
    virtual bool LoadEffect(int voice, std::string_view name, std::string_view bytes,
                            std::string& error) = 0;
    // Starts the voice's effect from its beginning at the centre (whatever it was doing).
    virtual void StartEffect(int voice) = 0;
    virtual bool EffectPlaying(int voice) const = 0;
    // Stops the voice; its next start is from the beginning.
    virtual void StopEffect(int voice) = 0;
    // Drops every loaded effect.
    virtual void ReleaseEffects() = 0;
    // The volumes of the music and of the effects in percent (0..100; 100, the start, is the
    // device's normal level), heard at once, also in what is playing.
    virtual void SetVolumes(int music, int effects) = 0;
};

// The sound font the MIDI synthesiser plays through.
inline constexpr const char* kSoundFontPath = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// What makes `file` no usable sound font: it is missing or no regular file, or it is not a
// whole SoundFont 2 file (a RIFF "sfbk" file as long as its header says), which the
// synthesiser would take without a word and play as silence. Nothing when it looks whole.
std::optional<std::string> SoundFontProblem(const std::filesystem::path& file);

// Opens the default sound device (SDL_AUDIODRIVER chooses another) with `voices` effect voices
// and MIDI through FluidSynth with kSoundFontPath. Null, with `error` set, when there is no
// device. A device without MIDI is still returned: CanPlayMidi is false and `midiError` says
// why.
std::unique_ptr<AudioOutput> OpenAudioOutput(int voices, std::string& error,
                                             std::string& midiError);

} // namespace zelk
