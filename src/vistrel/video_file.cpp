/*
 * Decodes an AVI file through FFmpeg, reading it from a descriptor opened here. Open prepares the
 * reading and the picture decoder, then tries the sound, whose failure is tolerated. NextFrame
 * takes one picture out of the decoder and, when that wants input, calls ReadAhead, which queues
 * video packets and passes sound packets through DecodeSound to sound_. The picture's time,
 * frameTime_, decides how far ahead sound is read. Once ended_ is set, no more frames come until
 * the file is opened again.
 */
#include "video_file.h"

#include "result_codes.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace vistrel {

namespace {

constexpr int kReadBufferSize = 64 * 1024;
// Sound is decoded this far ahead of the picture, so that the device never runs dry.
constexpr double kSoundLead = 0.5;
// A file whose sound lags far behind its picture cannot hold more video packets than this.
constexpr size_t kMaxQueuedPackets = 256;

// Timestamps count units of the stream's time base: 50 in a base of 1/25 is 2.0 seconds.
double Seconds(int64_t ts, AVRational base) {
    return static_cast<double>(ts) * av_q2d(base);
}

} // namespace

int VideoFile::ReadPacket(void* opaque, uint8_t* buffer, int size) {
    auto* self = static_cast<VideoFile*>(opaque);
    for (;;) {
        ssize_t n = ::read(self->fd_, buffer, static_cast<size_t>(size));
        if (n > 0) return static_cast<int>(n);
        // FFmpeg expects the end of the file as an error code, not as a count of 0.
        if (n == 0) return AVERROR_EOF;
        // A read interrupted by a signal is tried again; other errors go to FFmpeg as negative
        // codes.
        if (errno != EINTR) return AVERROR(errno);
    }
}

int64_t VideoFile::Seek(void* opaque, int64_t offset, int whence) {
    auto* self = static_cast<VideoFile*>(opaque);
    // This request asks for the file's size and must leave the read position where it is.
    if (whence == AVSEEK_SIZE) {
        struct stat st {};
        if (::fstat(self->fd_, &st) != 0) return AVERROR(errno);
        return st.st_size;
    }
    // AVSEEK_FORCE is an FFmpeg flag mixed into whence; lseek knows only the plain SEEK_ values,
    // so it is masked out.
    off_t at = ::lseek(self->fd_, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : static_cast<int64_t>(at);
}

bool VideoFile::Open(const std::string& fileName, Failure& failure) {
    Close();
    if (OpenStreams(fileName, failure)) {
        OpenSound();
        return true;
    }
    // OpenStreams returns at the first failing step and leaves behind what it had made; this
    // releases it.
    Close();
    return false;
}

bool VideoFile::OpenStreams(const std::string& fileName, Failure& failure) {
    auto fail = [&](int call, int32_t code) {
        failure = {call, code};
        return false;
    };
    format_ = avformat_alloc_context();
    if (!format_) return fail(20, kOutOfMemory);

    // The file is read through our own descriptor: the name is only ever a local path, never
    // an FFmpeg protocol, and nothing the file says can make FFmpeg open another one.
    auto* buffer = static_cast<uint8_t*>(av_malloc(kReadBufferSize));
    if (buffer)
        io_ = avio_alloc_context(buffer, kReadBufferSize, 0, this, &ReadPacket, nullptr, &Seek);
    if (!io_) {
        // The buffer belongs to the I/O context only once that exists, so here it is freed by
        // hand; av_free accepts null.
        av_free(buffer);
        return fail(21, kOutOfMemory);
    }
    format_->pb = io_;
    // Custom I/O keeps avformat_close_input from closing io_, which Close frees itself.
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    format_->format_whitelist = av_strdup("avi");
    format_->protocol_whitelist = av_strdup("");
    if (!format_->format_whitelist || !format_->protocol_whitelist) return fail(21, kOutOfMemory);

    packet_ = av_packet_alloc();
    videoFrame_ = av_frame_alloc();
    if (!packet_ || !videoFrame_) return fail(22, kOutOfMemory);
    audioFrame_ = av_frame_alloc();
    if (!audioFrame_) return fail(23, kOutOfMemory);

    // Without blocking: a named pipe in the film's place is refused below instead of waiting
    // for a writer for ever (O_NONBLOCK changes nothing for a regular file).
    fd_ = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return fail(24, ResultFromAvError(AVERROR(errno)));
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return fail(24, kFileNotFound);
    int r = avformat_open_input(&format_, "", av_find_input_format("avi"), nullptr);
    if (r < 0) return fail(24, ResultFromAvError(r)); // format_ is freed and null now
    r = avformat_find_stream_info(format_, nullptr);
    if (r < 0) return fail(24, ResultFromAvError(r));

    const AVCodec* codec = nullptr;
    videoIndex_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (videoIndex_ < 0) {
        // The error is saved first, because videoIndex_ goes back to -1, its value for no stream.
        int error = videoIndex_;
        videoIndex_ = -1;
        return fail(1, ResultFromAvError(error));
    }
    AVStream* stream = format_->streams[videoIndex_];
    if (!codec) return fail(2, kUnsupportedFormat);
    video_ = avcodec_alloc_context3(codec);
    if (!video_) return fail(2, kOutOfMemory);
    r = avcodec_parameters_to_context(video_, stream->codecpar);
    if (r < 0) return fail(2, ResultFromAvError(r));
    video_->pkt_timebase = stream->time_base;
    // Limits the area the decoder accepts to 4096 * 4096 = 16777216 pixels; the checks below limit
    // each side as well.
    video_->max_pixels = static_cast<int64_t>(kMaxFrameSide) * kMaxFrameSide;
    video_->thread_count = 1;
    r = avcodec_open2(video_, codec, nullptr);
    if (r < 0) return fail(2, ResultFromAvError(r));

    width_ = stream->codecpar->width;
    height_ = stream->codecpar->height;
    if (width_ <= 0 || height_ <= 0) return fail(3, kInvalidFileFormat);
    if (width_ > kMaxFrameSide || height_ > kMaxFrameSide) return fail(3, kTooBigSize);
    // Sized once, from the stream's header. ConvertFrame writes a whole frame here, so it refuses
    // frames of another size.
    sample_.assign(static_cast<size_t>(width_) * height_, 0);

    if (!sws_isSupportedOutput(AV_PIX_FMT_RGB565)) return fail(4, kUnsupportedFormat);

    AVRational rate = av_guess_frame_rate(format_, stream, nullptr);
    // 25 frames a second give 0.04. The clamp keeps odd rates between a millisecond and a second;
    // an unknown rate leaves the default of 0.04.
    if (rate.num > 0 && rate.den > 0) framePeriod_ = std::clamp(1.0 / av_q2d(rate), 0.001, 1.0);
    return true;
}

// Reports nothing to the caller: audioIndex_ is set last, when every step has worked, and while it
// is -1 ReadAhead decodes no sound.
void VideoFile::OpenSound() {
    const AVCodec* codec = nullptr;
    int index = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, videoIndex_, &codec, 0);
    if (index < 0 || !codec) return;
    AVStream* stream = format_->streams[index];
    audio_ = avcodec_alloc_context3(codec);
    bool ok = audio_ && avcodec_parameters_to_context(audio_, stream->codecpar) >= 0;
    if (ok) {
        audio_->pkt_timebase = stream->time_base;
        ok = avcodec_open2(audio_, codec, nullptr) >= 0 && audio_->sample_rate > 0 &&
             audio_->ch_layout.nb_channels > 0;
    }
    if (ok) {
        // Mono stays mono and anything wider is mixed down to two channels. The sample rate is the
        // same on both sides, so the resampler changes only the layout and the sample format.
        soundChannels_ = std::min(audio_->ch_layout.nb_channels, 2);
        AVChannelLayout out{};
        av_channel_layout_default(&out, soundChannels_);
        ok = swr_alloc_set_opts2(&resampler_, &out, AV_SAMPLE_FMT_S16, audio_->sample_rate,
                                 &audio_->ch_layout, audio_->sample_fmt, audio_->sample_rate, 0,
                                 nullptr) >= 0 &&
             swr_init(resampler_) >= 0;
    }
    // Without a decodable track or an audio device the picture plays silently.
    if (ok) ok = sound_.Open(audio_->sample_rate, soundChannels_);
    // A partly built sound path is undone here; both calls accept null and set their pointers to
    // null.
    if (!ok) {
        swr_free(&resampler_);
        avcodec_free_context(&audio_);
        return;
    }
    audioIndex_ = index;
}

// Copes with a half-opened object, since each release accepts null or is guarded, and puts the
// fields back to their starting values so that Open can run again.
void VideoFile::Close() {
    for (AVPacket* p : videoPackets_)
        av_packet_free(&p);
    videoPackets_.clear();
    sound_.Close();
    sws_freeContext(scaler_);
    // sws_freeContext takes the pointer by value, so it has to be cleared by hand.
    scaler_ = nullptr;
    swr_free(&resampler_);
    avcodec_free_context(&video_);
    avcodec_free_context(&audio_);
    av_frame_free(&videoFrame_);
    av_frame_free(&audioFrame_);
    av_packet_free(&packet_);
    avformat_close_input(&format_);
    // Freed after the format context, which reads through io_. The buffer is taken from io_
    // because FFmpeg may have replaced the one allocated in OpenStreams.
    if (io_) av_freep(&io_->buffer);
    avio_context_free(&io_);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    sample_.clear();
    sample_.shrink_to_fit();
    soundBuffer_.clear();
    videoIndex_ = audioIndex_ = -1;
    soundChannels_ = width_ = height_ = 0;
    readDone_ = readFailed_ = flushed_ = ended_ = haveFirst_ = false;
    firstTimestamp_ = 0;
    frameTime_ = soundDecodedUntil_ = 0;
    framePeriod_ = 0.04;
}

// Reads until a video packet is waiting and the sound is decoded half a second past the picture.
// With frameTime_ at 2.0, sound is wanted up to 2.5.
void VideoFile::ReadAhead() {
    while (!readDone_) {
        bool needPicture = videoPackets_.empty();
        bool needSound = audioIndex_ >= 0 && soundDecodedUntil_ < frameTime_ + kSoundLead;
        // The packet limit stops reading for sound only; an empty video queue always asks for
        // more.
        if (!needPicture && (!needSound || videoPackets_.size() >= kMaxQueuedPackets)) return;
        int r = av_read_frame(format_, packet_);
        if (r < 0) {
            readDone_ = true;
            // Keeps a plain end of file apart from an error: after the first, NextFrame still
            // drains the decoder.
            readFailed_ = r != AVERROR_EOF;
            return;
        }
        if (packet_->stream_index == videoIndex_) {
            AVPacket* held = av_packet_alloc();
            if (!held) {
                readDone_ = readFailed_ = true;
            } else {
                // The move leaves packet_ blank, so the unref below does not touch the queued
                // data.
                av_packet_move_ref(held, packet_);
                videoPackets_.push_back(held);
            }
        } else if (packet_->stream_index == audioIndex_ && !DecodeSound(packet_)) {
            // A sound error stops the reading, but video packets already queued are still decoded.
            readDone_ = readFailed_ = true;
        }
        av_packet_unref(packet_);
    }
}

bool VideoFile::DecodeSound(const AVPacket* packet) {
    if (avcodec_send_packet(audio_, packet) < 0) return false;
    AVRational base = format_->streams[audioIndex_]->time_base;
    for (;;) {
        int r = avcodec_receive_frame(audio_, audioFrame_);
        // One packet may hold several frames; EAGAIN means that they are all out and the decoder
        // wants the next packet.
        if (r == AVERROR(EAGAIN)) return true;
        if (r < 0) return false;
        int frames = audioFrame_->nb_samples;
        // Interleaved samples: 1152 stereo frames need 2304 elements.
        soundBuffer_.resize(static_cast<size_t>(frames) * soundChannels_);
        auto* out = reinterpret_cast<uint8_t*>(soundBuffer_.data());
        int converted =
            swr_convert(resampler_, &out, frames,
                        const_cast<const uint8_t**>(audioFrame_->extended_data), frames);
        if (converted < 0) {
            av_frame_unref(audioFrame_);
            return false;
        }
        sound_.Queue(soundBuffer_.data(), converted);
        // A frame without a timestamp is taken to follow directly on the one before.
        double start = audioFrame_->pts != AV_NOPTS_VALUE ? Seconds(audioFrame_->pts, base)
                                                          : soundDecodedUntil_;
        // 4410 frames at 44100 Hz move the mark 0.1 seconds past the start of this frame.
        soundDecodedUntil_ = start + static_cast<double>(frames) / audio_->sample_rate;
        av_frame_unref(audioFrame_);
    }
}

bool VideoFile::End() {
    ended_ = true;
    return false;
}

// Asks the decoder for a frame first and feeds it a packet only on EAGAIN, since one packet need
// not yield exactly one picture.
bool VideoFile::NextFrame() {
    if (ended_ || !video_) return false;
    for (;;) {
        int r = avcodec_receive_frame(video_, videoFrame_);
        if (r == 0) {
            bool ok = ConvertFrame();
            av_frame_unref(videoFrame_);
            return ok ? true : End();
        }
        // After the flush no more input may be sent, so anything but a frame is the end.
        if (r != AVERROR(EAGAIN) || flushed_) return End();
        ReadAhead();
        if (videoPackets_.empty()) {
            // A damaged file ends here; a whole one gives up the frames still in the decoder.
            if (readFailed_) return End();
            // A null packet tells the decoder that no input follows, and it then hands out the
            // frames it held back.
            avcodec_send_packet(video_, nullptr);
            flushed_ = true;
            continue;
        }
        AVPacket* packet = videoPackets_.front();
        videoPackets_.pop_front();
        r = avcodec_send_packet(video_, packet);
        // The decoder keeps its own reference to the data, so the packet is freed whether or not
        // it was accepted.
        av_packet_free(&packet);
        if (r < 0) return End();
    }
}

bool VideoFile::ConvertFrame() {
    if (videoFrame_->width != width_ || videoFrame_->height != height_) return false;
    // The context is reused while size and pixel format stay the same, and rebuilt when the
    // decoder's format changes.
    scaler_ = sws_getCachedContext(
        scaler_, width_, height_, static_cast<AVPixelFormat>(videoFrame_->format), width_, height_,
        AV_PIX_FMT_RGB565, SWS_POINT | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    if (!scaler_) return false;
    uint8_t* planes[1] = {reinterpret_cast<uint8_t*>(sample_.data())};
    // Bytes per row, two for each pixel: 640 pixels give 1280.
    int pitch[1] = {width_ * 2};
    if (sws_scale(scaler_, videoFrame_->data, videoFrame_->linesize, 0, height_, planes, pitch) !=
        height_)
        return false;

    AVRational base = format_->streams[videoIndex_]->time_base;
    int64_t ts = videoFrame_->best_effort_timestamp;
    if (ts == AV_NOPTS_VALUE) {
        // Without a timestamp the frame is placed one period after the last, or at 0 if it is the
        // first.
        frameTime_ = haveFirst_ ? frameTime_ + framePeriod_ : 0;
    } else {
        if (!haveFirst_) firstTimestamp_ = ts;
        // With a first timestamp of 10 and a base of 1/25, timestamp 35 gives 1.0 second. A
        // timestamp before the first counts as 0.
        frameTime_ = std::max(0.0, Seconds(ts - firstTimestamp_, base));
    }
    haveFirst_ = true;
    return true;
}

} // namespace vistrel
