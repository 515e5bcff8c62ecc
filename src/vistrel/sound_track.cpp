/*
 * Feeds decoded samples to an SDL audio device through SDL's queue. A nonzero device_ marks an
 * open track; while it is 0, Queue, Start and Stop do nothing.
 */
#include "sound_track.h"

#include <SDL.h>

namespace vistrel {

bool SoundTrack::Open(int sampleRate, int channels) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Set before the device is tried, so that Close on the failure path gives the subsystem back.
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = 1024;
    SDL_AudioSpec have{};
    // SDL converts to whatever the device takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Close();
        return false;
    }
    channels_ = channels;
    return true;
}

void SoundTrack::Queue(const int16_t* samples, int frames) {
    if (device_ == 0 || frames <= 0) return;
    // SDL counts bytes here: 1024 stereo frames are 1024 * 2 * 2 = 4096.
    SDL_QueueAudio(device_, samples,
                   static_cast<Uint32>(static_cast<size_t>(frames) *
                                       static_cast<size_t>(channels_) * sizeof(int16_t)));
}

void SoundTrack::Start() {
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

void SoundTrack::Stop() {
    if (device_ == 0) return;
    SDL_PauseAudioDevice(device_, 1);
    SDL_ClearQueuedAudio(device_);
}

void SoundTrack::Close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    // Balances only an initialisation that succeeded in Open.
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
}

} // namespace vistrel
