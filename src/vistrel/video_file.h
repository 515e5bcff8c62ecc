#pragma once
#include "sound_track.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;
struct SwrContext;
struct SwsContext;

namespace vistrel {

// Frames larger than this in either direction are refused: a damaged file could claim any size.
inline constexpr int kMaxFrameSide = 4096;

// One AVI file being decoded: its frames converted to 5-6-5 pixels one at a time, its sound
// decoded ahead of the picture onto a sound track.
class VideoFile {
  public:
    // The step that failed, numbered as in the logs, and its result code.
    struct Failure {
        int call = 0;
        int32_t code = 0;
    };

    VideoFile() = default;
    VideoFile(const VideoFile&) = delete;
    VideoFile& operator=(const VideoFile&) = delete;
    ~VideoFile() { Close(); }

    // Opens a local file, its video decoder and, when it has one and an audio device opens,
    // its sound. On failure everything is released and `failure` names the step.
    bool Open(const std::string& fileName, Failure& failure);
    void Close();

    // Decodes the next frame into Sample(); false at the end of the video or on a read or
    // decode error, after which it stays false.
    bool NextFrame();

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The last decoded frame, Width() x Height() pixels, rows Width() pixels apart.
    const uint16_t* Sample() const { return sample_.data(); }
    // Seconds from the first frame to the last decoded one.
    double FrameTime() const { return frameTime_; }
    double FramePeriod() const { return framePeriod_; }
    SoundTrack& Sound() { return sound_; }

  private:
    static int ReadPacket(void* opaque, uint8_t* buffer, int size);
    static int64_t Seek(void* opaque, int64_t offset, int whence);

    bool OpenStreams(const std::string& fileName, Failure& failure);
    void OpenSound();
    void ReadAhead();
    bool DecodeSound(const AVPacket* packet);
    bool ConvertFrame();
    bool End();

    int fd_ = -1;
    AVFormatContext* format_ = nullptr;
    AVIOContext* io_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* videoFrame_ = nullptr;
    AVFrame* audioFrame_ = nullptr;
    SwsContext* scaler_ = nullptr;
    SwrContext* resampler_ = nullptr;
    std::deque<AVPacket*> videoPackets_;
    std::vector<int16_t> soundBuffer_;
    std::vector<uint16_t> sample_;
    SoundTrack sound_;

    int videoIndex_ = -1;
    int audioIndex_ = -1;
    int soundChannels_ = 0;
    int width_ = 0, height_ = 0;
    bool readDone_ = false;   // no more packets: end of file or a read error
    bool readFailed_ = false; // a read or decode error
    bool flushed_ = false;
    bool ended_ = false;
    bool haveFirst_ = false;
    int64_t firstTimestamp_ = 0;
    double frameTime_ = 0;
    double framePeriod_ = 0.04;
    double soundDecodedUntil_ = 0;
};

} // namespace vistrel
