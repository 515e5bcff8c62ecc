// The sound device on SDL2_mixer: effects on channels of their own, MIDI through FluidSynth.
#include "platform/audio_output.h"
#include "platform/whole_file.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

namespace zelk {

namespace {

// Mixer volume of the music (of 128). FluidSynth's gain follows it, reaching 1.2 at 128; at
// this value the game's tunes stay well below full scale through the sound font.
constexpr int kMusicVolume = 80;

// One quiet note: loading it proves that the synthesiser and the sound font work.
constexpr uint8_t kProbeTune[] = {
    'M',  'T',  'h', 'd', 0, 0, 0, 6,  0, 0,    0,  1, 0,  96,             // format 0, 96 ticks
    'M',  'T',  'r', 'k', 0, 0, 0, 12, 0, 0x90, 60, 1, 96, 0x80, 60, 0, 0, // note on, note off
    0xFF, 0x2F, 0};                                                        // end of track

// The sum is the file header, the track heading and the events. The heading states the events'
// length too, so a changed event list needs both numbers adjusted.
static_assert(sizeof kProbeTune == 14 + 8 + 12, "the probe's track length is 12 bytes");

class SdlAudio final : public AudioOutput {
  public:
    explicit SdlAudio(int voices) : effects_(static_cast<size_t>(voices), nullptr) {}

    ~SdlAudio() override {
        // A failed Open has already undone its own steps, so nothing is left to close.
        if (!opened_) return;
        // Playback stops first, then the sounds are freed while the mixer is still open, and the
        // device goes last.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (tune_) Mix_FreeMusic(tune_);
        ReleaseEffects();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open(std::string& error, std::string& midiError) {
        // MIDI only through FluidSynth, with our sound font: no other synthesiser, and no
        // sound font from the environment.
        SDL_SetHint("SDL_MIXER_DISABLE_TIMIDITY", "1");
        SDL_SetHint("SDL_MIXER_DISABLE_NATIVEMIDI", "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("no sound device: ") + SDL_GetError();
            return false;
        }
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) != 0) {
            error = std::string("the sound device cannot be opened: ") + Mix_GetError();
            // SDL's audio stays initialised for the rest of the run: quitting it waits for
            // the ALSA driver's device watcher to wake from its 100 ms sleep, which would
            // hold up the start of every game on a machine without a sound device.
            return false;
        }
        opened_ = true;
        Mix_AllocateChannels(static_cast<int>(effects_.size()));
        Mix_VolumeMusic(kMusicVolume);
        midi_ = ProbeMidi(midiError);
        return true;
    }

    bool CanPlayMidi() const override { return midi_; }

    bool LoadTune(std::string_view /*name*/, std::string_view bytes, std::string& error) override {
        if (tune_) Mix_FreeMusic(tune_);
        tune_ = nullptr;
        if (!midi_) {
            error = "MIDI cannot play";
            return false;
        }
        // The synthesiser copies the file when it loads it, so the bytes need not outlive this.
        tune_ = Mix_LoadMUSType_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())),
                                   MUS_MID, 1);
        if (!tune_) {
            error = Mix_GetError();
            return false;
        }
        return true;
    }

    void PlayTune() override {
        // The 1 means the tune plays once, without looping.
        if (tune_) Mix_PlayMusic(tune_, 1);
    }
    void StopTune() override { Mix_HaltMusic(); }
    bool TunePlaying() const override { return tune_ && Mix_PlayingMusic(); }

    bool LoadEffect(int voice, std::string_view /*name*/, std::string_view bytes,
                    std::string& error) override {
        Mix_Chunk*& chunk = effects_.at(static_cast<size_t>(voice));
        if (chunk) {
            Mix_HaltChannel(voice);
            Mix_FreeChunk(chunk);
        }
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        if (!chunk) {
            error = Mix_GetError();
            return false;
        }
        return true;
    }

    void StartEffect(int voice) override {
        if (Mix_Chunk* chunk = effects_.at(static_cast<size_t>(voice))) {
            Mix_PlayChannel(voice, chunk, 0);
            Mix_SetPanning(voice, 255, 255); // centred
        }
    }
    bool EffectPlaying(int voice) const override {
        return effects_.at(static_cast<size_t>(voice)) && Mix_Playing(voice);
    }
    void StopEffect(int voice) override { Mix_HaltChannel(voice); }
    void SetVolumes(int music, int effects) override {
        Mix_VolumeMusic(kMusicVolume * std::clamp(music, 0, 100) / 100);
        Mix_Volume(-1, MIX_MAX_VOLUME * std::clamp(effects, 0, 100) / 100);
    }

    void ReleaseEffects() override {
        for (size_t i = 0; i < effects_.size(); ++i) {
            if (!effects_[i]) continue;
            Mix_HaltChannel(static_cast<int>(i));
            Mix_FreeChunk(effects_[i]);
            // The slot stays and can be loaded again.
            effects_[i] = nullptr;
        }
    }

  private:
    bool ProbeMidi(std::string& why) {
        // The sound font first: without one the synthesiser does not start either, and the
        // player should hear of the font, not of a missing synthesiser.
        if (auto problem = SoundFontProblem(kSoundFontPath)) {
            why = *problem;
            return false;
        }
        if (!Mix_SetSoundFonts(kSoundFontPath)) {
            why = std::string("the sound font cannot be set: ") + Mix_GetError();
            return false;
        }
        if (!(Mix_Init(MIX_INIT_MID) & MIX_INIT_MID) || !Mix_HasMusicDecoder("MIDI")) {
            why = "SDL2_mixer has no MIDI synthesiser (FluidSynth) here";
            return false;
        }
        Mix_Music* probe =
            Mix_LoadMUSType_RW(SDL_RWFromConstMem(kProbeTune, sizeof kProbeTune), MUS_MID, 1);
        if (!probe) {
            why = std::string("a MIDI file does not load: ") + Mix_GetError();
            return false;
        }
        Mix_FreeMusic(probe);
        return true;
    }

    // One slot per voice, null while nothing is loaded; the size is fixed at construction and sets
    // the number of channels.
    std::vector<Mix_Chunk*> effects_;
    Mix_Music* tune_ = nullptr;
    bool midi_ = false;
    bool opened_ = false;
};

} // namespace

std::optional<std::string> SoundFontProblem(const std::filesystem::path& file) {
    const std::string remedy = "; reinstall the Debian package timgm6mb-soundfont";
    std::string error;
    // Read whole once at startup (a few MB), so that a file cut short is found too.
    auto text = ReadWholeFile(file, kAnyFileLimit, error);
    if (!text) return "the sound font " + file.string() + " cannot be read: " + error + remedy;
    const std::string& b = *text;
    auto le32 = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
               static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
               static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
               static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
    };
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "sfbk") != 0)
        return "the sound font " + file.string() + " is damaged: it is no SoundFont 2 file" +
               remedy;
    if (uint64_t{le32(4)} + 8 != b.size())
        return "the sound font " + file.string() + " is damaged: it holds " +
               std::to_string(b.size()) + " bytes, but its header counts " +
               std::to_string(uint64_t{le32(4)} + 8) + remedy;
    return std::nullopt;
}

std::unique_ptr<AudioOutput> OpenAudioOutput(int voices, std::string& error,
                                             std::string& midiError) {
    auto audio = std::make_unique<SdlAudio>(voices);
    // Null means no sound at all, with error set; an object whose CanPlayMidi() is false still
    // plays effects.
    if (!audio->Open(error, midiError)) return nullptr;
    return audio;
}

} // namespace zelk
