#pragma once
#include "media/media_source.h"
#include "platform/audio_output.h"
#include "world/form1.h"
#include "world/step_sounds.h"

#include <array>
#include <string_view>

namespace zelk {

inline constexpr std::string_view kSoundPack = "\\sounds.pck";

// The twelve sound effects, in the order they are loaded.
enum class Effect {
    Click1,
    Click2,
    CantMove,
    Drain,
    ElementDestroyed,
    ElementExplosion,
    ElementMelee,
    ElementRanged,
    ElementRising,
    ManastoneConstructed,
    ManastoneDestroyed,
    ManastonePlaced,
};
inline constexpr int kEffectCount = 12;

// The file of each effect inside "\sounds.pck", by Effect.
inline constexpr std::array<std::string_view, kEffectCount> kEffectFiles = {
    "click1.wav",
    "click2.wav",
    "cantmove.wav",
    "drain.wav",
    "element_destroyed.wav",
    "element_explosion.wav",
    "element_melee.wav",
    "element_ranged.wav",
    "element_rising.wav",
    "manastone_constructed.wav",
    "manastone_destroyed.wav",
    "manastone_placed.wav",
};

// The sound effects: each is one voice, so a request while it plays goes on from where it
// is instead of starting it again. Without a device every call does nothing and nothing is
// read.
class SoundEffects {
  public:
    // `out` may be null (no sound device).
    void Attach(AudioOutput* out) { out_ = out; }
    bool Silent() const { return out_ == nullptr; }

    // Reads the twelve effects from "\sounds.pck" and loads each onto its voice. An effect
    // that cannot be decoded stays silent and says so on standard error.
    void LoadSoundBuffers(const ReadPackEntry& read);
    // Plays the effect once, centred (every caller passes pan 0); one that already plays
    // goes on from where it is.
    void PlaySound(Effect effect, int pan = 0);
    // Stops the effect and rewinds it, so that the next PlaySound starts it from the start.
    void StopSound(Effect effect);
    void ReleaseSoundBuffers();

  private:
    AudioOutput* out_ = nullptr;
};

// The sounds the interface requests, played and cleared every frame after the clicks: the
// button clicks, the cue sounds, and the rewind that makes the next SndRising of an order or a
// summon play "element_rising.wav" from its start.
void PlayInterfaceSounds(Form1& f, SoundEffects& sounds);

// The per-frame sound pass while the map is shown: the requests of this frame's world step,
// then those of the player's elements in slot order, then those of every manastone (both
// owners), each played and cleared. The opponent's elements make no sound.
void PlayGameSounds(Form1& f, StepSounds& step, SoundEffects& sounds);

} // namespace zelk
