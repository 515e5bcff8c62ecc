/*
 * Turns sound requests, left as fields equal to 1 on the game's records, into calls on the audio
 * output. The per-frame passes hand them to Serve, which plays the effect and clears the field. An
 * effect's enum value is both its voice number and its index in kEffectFiles, so the two orders
 * must stay the same.
 */
#include "media/sound_effects.h"

#include <cstdio>

namespace zelk {

namespace {

int Voice(Effect effect) {
    return static_cast<int>(effect);
}

// Plays the effect of a request that is set, and clears it.
void Serve(SoundEffects& sounds, Integer& request, Effect effect) {
    if (request != 1) return;
    sounds.PlaySound(effect);
    // Cleared even when PlaySound did nothing, for want of a device or because the voice was busy,
    // so an old request can't sound late.
    request = 0;
}

} // namespace

void SoundEffects::LoadSoundBuffers(const ReadPackEntry& read) {
    if (!out_) return;
    for (int i = 0; i < kEffectCount; ++i) {
        std::string_view name = kEffectFiles[static_cast<size_t>(i)];
        std::string error;
        if (!out_->LoadEffect(i, name, read(kSoundPack, name), error))
            std::fprintf(stderr, "zelk: the sound %.*s cannot play: %s\n",
                         static_cast<int>(name.size()), name.data(), error.c_str());
    }
}

void SoundEffects::PlaySound(Effect effect, int /*pan*/) {
    // Requests for one effect in the same frame merge: once the first has started the voice, the
    // others find it playing.
    if (!out_ || out_->EffectPlaying(Voice(effect))) return;
    out_->StartEffect(Voice(effect));
}

void SoundEffects::StopSound(Effect effect) {
    if (out_) out_->StopEffect(Voice(effect));
}

void SoundEffects::ReleaseSoundBuffers() {
    if (out_) out_->ReleaseEffects();
}

void PlayInterfaceSounds(Form1& f, SoundEffects& sounds) {
    Serve(sounds, f.SndClick1, Effect::Click1);
    Serve(sounds, f.SndClick2, Effect::Click2);
    Serve(sounds, f.SndCantMove, Effect::CantMove);
    Serve(sounds, f.SndDrain, Effect::Drain);
    // A rising sound still playing would swallow the next request for it, so its voice is stopped
    // here. Run after PlayGameSounds, this would cut off a sound just started.
    if (f.SndRisingRewind == 1) {
        sounds.StopSound(Effect::ElementRising);
        f.SndRisingRewind = 0;
    }
}

void PlayGameSounds(Form1& f, StepSounds& step, SoundEffects& sounds) {
    Serve(sounds, step.SndExplosion, Effect::ElementExplosion);
    // Slots count from 1; the second bound stops the loop at kMaxElements should the count be
    // larger.
    for (int i = 1; i <= f.oElementCount && i <= kMaxElements; ++i) {
        ElementRecord& e = f.oElements[static_cast<size_t>(i)];
        Serve(sounds, e.SndRising, Effect::ElementRising);
        Serve(sounds, e.SndMelee, Effect::ElementMelee);
        Serve(sounds, e.SndRanged, Effect::ElementRanged);
        Serve(sounds, e.SndDestroyed, Effect::ElementDestroyed);
    }
    for (int i = 1; i <= f.ManastoneCount && i <= kMaxManastones; ++i) {
        ManastoneRecord& s = f.Manastones[static_cast<size_t>(i)];
        Serve(sounds, s.SndPlaced, Effect::ManastonePlaced);
        Serve(sounds, s.SndBuilt, Effect::ManastoneConstructed);
        Serve(sounds, s.SndDestroyed, Effect::ManastoneDestroyed);
    }
}

} // namespace zelk
