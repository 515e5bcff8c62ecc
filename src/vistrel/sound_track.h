#pragma once
#include <cstdint>

namespace vistrel {

// The video's sound on an audio device of its own: 16-bit samples queued as they are decoded,
// heard once started. Without an audio device the track stays closed and takes nothing.
class SoundTrack {
  public:
    SoundTrack() = default;
    SoundTrack(const SoundTrack&) = delete;
    SoundTrack& operator=(const SoundTrack&) = delete;
    ~SoundTrack() { Close(); }

    // Opens a device for interleaved 16-bit samples; false (and silent) when none opens.
    bool Open(int sampleRate, int channels);
    bool IsOpen() const { return device_ != 0; }
    void Queue(const int16_t* samples, int frames);
    void Start();
    // Pauses the device and drops what is still queued.
    void Stop();
    void Close();

  private:
    uint32_t device_ = 0;
    int channels_ = 0;
    bool subsystem_ = false;
};

} // namespace vistrel
