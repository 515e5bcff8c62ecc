/*
 * Encodes RGB frames and a ready-made sound track into one AVI through FFmpeg. Open must succeed
 * before AddFrame, and Finish comes last to drain the encoders and write the trailer. Each
 * AddFrame first writes the sound due by the end of that frame and then the picture, which keeps
 * the two streams close together in the file. The frame counter drives both: it is the picture's
 * time stamp and decides how much sound is due. Everything FFmpeg allocates belongs to Impl, so a
 * failure at any step can simply return.
 */
#include "film_writer.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace forge {

namespace {

std::string AvText(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

} // namespace

// Members start as null and are filled in by Open step by step; the destructor copes with any
// prefix of them.
struct FilmWriter::Impl {
    FilmFormat format;
    // Interleaved samples for the whole film, kept here because AddFrame draws on them piece by
    // piece.
    std::vector<int16_t> sound;
    // Counts one sample per channel as one unit, so the index into sound is this times the channel
    // count.
    size_t soundFramesWritten = 0;
    // The number the next picture will get, not the count of pictures added: a gap makes it jump.
    int64_t frames = 0;
    AVFormatContext* file = nullptr;
    AVCodecContext* picture = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* pictureStream = nullptr;
    AVStream* audioStream = nullptr;
    AVFrame* yuv = nullptr;
    AVFrame* pcm = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    bool headerWritten = false;

    ~Impl() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&yuv);
        av_frame_free(&pcm);
        avcodec_free_context(&picture);
        avcodec_free_context(&audio);
        if (file) {
            // Freeing the format context does not close the output file, so that has to happen
            // first.
            if (file->pb) avio_closep(&file->pb);
            avformat_free_context(file);
        }
    }

    bool Fail(std::string& error, const std::string& what, int code) {
        error = what + ": " + AvText(code);
        return false;
    }

    // Sends a frame (or the end, with null) and writes every packet that comes out.
    bool Encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame, std::string& error) {
        int r = avcodec_send_frame(codec, frame);
        if (r < 0) return Fail(error, "cannot encode", r);
        for (;;) {
            r = avcodec_receive_packet(codec, packet);
            // EAGAIN means the encoder wants another frame, and EOF that it is drained after a
            // null frame. Both are the normal way out of the loop.
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
            if (r < 0) return Fail(error, "cannot encode", r);
            // Writing the header may change a stream's time base, so stamps are converted from the
            // encoder's units packet by packet.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // This call takes over the packet's data and leaves the packet blank, so it can be
            // reused without an unref.
            r = av_interleaved_write_frame(file, packet);
            if (r < 0) return Fail(error, "cannot write", r);
        }
    }

    // The sound up to the end of `frameCount` frames.
    bool WriteSoundUpTo(int64_t frameCount, std::string& error) {
        if (!audio) return true;
        const size_t channels = static_cast<size_t>(format.channels);
        size_t total = sound.size() / channels;
        // Multiplying before dividing stops rounding errors from piling up. At 22050 Hz and 15
        // frames per second, frame 1 ends at 1470 and frame 2 at 2940. Sound shorter than the film
        // simply runs out at total.
        size_t until = std::min<size_t>(
            total, static_cast<size_t>(frameCount * format.sampleRate / format.framesPerSecond));
        while (soundFramesWritten < until) {
            // Chunks must fit the 1024-sample buffer from Open, so 1470 samples go out as 1024 and
            // 446. PCM accepts frames of any length.
            int n = static_cast<int>(std::min<size_t>(until - soundFramesWritten, 1024));
            int r = av_frame_make_writable(pcm);
            if (r < 0) return Fail(error, "cannot prepare sound", r);
            pcm->nb_samples = n;
            std::copy_n(sound.begin() + static_cast<std::ptrdiff_t>(soundFramesWritten * channels),
                        static_cast<size_t>(n) * channels,
                        reinterpret_cast<int16_t*>(pcm->data[0]));
            pcm->pts = static_cast<int64_t>(soundFramesWritten);
            if (!Encode(audio, audioStream, pcm, error)) return false;
            soundFramesWritten += static_cast<size_t>(n);
        }
        return true;
    }
};

FilmWriter::FilmWriter() = default;
FilmWriter::~FilmWriter() = default;

// On failure impl_ stays in place with headerWritten false, so a later Finish reports an error
// instead of writing a trailer. Calling Open again replaces the old state.
bool FilmWriter::Open(const std::string& path, const FilmFormat& format, std::vector<int16_t> sound,
                      std::string& error) {
    impl_ = std::make_unique<Impl>();
    Impl& m = *impl_;
    m.format = format;
    m.sound = std::move(sound);
    int r = avformat_alloc_output_context2(&m.file, nullptr, "avi", path.c_str());
    if (r < 0) return m.Fail(error, "cannot make " + path, r);

    const AVCodec* mpeg4 = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!mpeg4) return m.Fail(error, "no MPEG-4 encoder", AVERROR_ENCODER_NOT_FOUND);
    m.picture = avcodec_alloc_context3(mpeg4);
    m.picture->width = format.width;
    m.picture->height = format.height;
    m.picture->pix_fmt = AV_PIX_FMT_YUV420P;
    m.picture->time_base = AVRational{1, format.framesPerSecond};
    m.picture->framerate = AVRational{format.framesPerSecond, 1};
    m.picture->gop_size = format.framesPerSecond * 2;
    // Without B-frames the packets leave the encoder in display order.
    m.picture->max_b_frames = 0;
    m.picture->flags |= AV_CODEC_FLAG_QSCALE;
    // The fixed-quality mode set above reads this in FFmpeg's lambda units, 118 to a quantiser
    // step, so 3 becomes 354.
    m.picture->global_quality = FF_QP2LAMBDA * format.quantiser;
    m.picture->thread_count = 1;
    m.picture->codec_tag = MKTAG('F', 'M', 'P', '4');
    // This flag has to be set before the encoder is opened, since it decides where the codec
    // headers go.
    if (m.file->oformat->flags & AVFMT_GLOBALHEADER)
        m.picture->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    r = avcodec_open2(m.picture, mpeg4, nullptr);
    if (r < 0) return m.Fail(error, "cannot open the MPEG-4 encoder", r);
    m.pictureStream = avformat_new_stream(m.file, nullptr);
    m.pictureStream->time_base = m.picture->time_base;
    // Copied after opening, because the encoder fills in its header data at that point.
    avcodec_parameters_from_context(m.pictureStream->codecpar, m.picture);

    if (format.channels > 0) {
        const AVCodec* pcm = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
        m.audio = avcodec_alloc_context3(pcm);
        m.audio->sample_fmt = AV_SAMPLE_FMT_S16;
        m.audio->sample_rate = format.sampleRate;
        av_channel_layout_default(&m.audio->ch_layout, format.channels);
        m.audio->time_base = AVRational{1, format.sampleRate};
        r = avcodec_open2(m.audio, pcm, nullptr);
        if (r < 0) return m.Fail(error, "cannot open the PCM encoder", r);
        m.audioStream = avformat_new_stream(m.file, nullptr);
        m.audioStream->time_base = m.audio->time_base;
        avcodec_parameters_from_context(m.audioStream->codecpar, m.audio);
        m.pcm = av_frame_alloc();
        m.pcm->format = AV_SAMPLE_FMT_S16;
        m.pcm->sample_rate = format.sampleRate;
        av_channel_layout_default(&m.pcm->ch_layout, format.channels);
        m.pcm->nb_samples = 1024;
        r = av_frame_get_buffer(m.pcm, 0);
        if (r < 0) return m.Fail(error, "cannot prepare sound", r);
    }

    m.yuv = av_frame_alloc();
    m.yuv->format = AV_PIX_FMT_YUV420P;
    m.yuv->width = format.width;
    m.yuv->height = format.height;
    r = av_frame_get_buffer(m.yuv, 0);
    if (r < 0) return m.Fail(error, "cannot prepare pictures", r);
    m.packet = av_packet_alloc();
    m.scaler = sws_getContext(format.width, format.height, AV_PIX_FMT_RGB24, format.width,
                              format.height, AV_PIX_FMT_YUV420P, SWS_BICUBIC | SWS_ACCURATE_RND,
                              nullptr, nullptr, nullptr);
    if (!m.scaler) return m.Fail(error, "cannot convert pictures", AVERROR(EINVAL));

    r = avio_open(&m.file->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (r < 0) return m.Fail(error, "cannot write " + path, r);
    r = avformat_write_header(m.file, nullptr);
    if (r < 0) return m.Fail(error, "cannot write " + path, r);
    m.headerWritten = true;
    return true;
}

bool FilmWriter::AddFrame(const uint8_t* rgb, std::string& error, int64_t frameNumber) {
    Impl& m = *impl_;
    // The default of -1 and numbers already passed keep the running count. After frames 0 to 4,
    // asking for 10 moves the counter from 5 to 10, and the sound for the skipped frames is
    // written along with this one.
    if (frameNumber >= m.frames) m.frames = frameNumber;
    // The encoder may still hold a reference to the previous picture; this gives the frame its own
    // buffer before it is overwritten.
    int r = av_frame_make_writable(m.yuv);
    if (r < 0) return m.Fail(error, "cannot prepare pictures", r);
    const uint8_t* src[1] = {rgb};
    int pitch[1] = {m.format.width * 3};
    sws_scale(m.scaler, src, pitch, 0, m.format.height, m.yuv->data, m.yuv->linesize);
    m.yuv->pts = m.frames;
    // Each frame brings the sound of its own period.
    if (!m.WriteSoundUpTo(m.frames + 1, error)) return false;
    if (!m.Encode(m.picture, m.pictureStream, m.yuv, error)) return false;
    ++m.frames;
    return true;
}

// Needs an earlier call to Open, successful or not. Sound beyond the last picture is left out, so
// the track ends with the film.
bool FilmWriter::Finish(std::string& error) {
    Impl& m = *impl_;
    if (!m.headerWritten) {
        error = "the film was never started";
        return false;
    }
    if (!m.WriteSoundUpTo(m.frames, error)) return false;
    // A null frame makes the encoder give up what it still holds, which must reach the file before
    // the trailer.
    if (!m.Encode(m.picture, m.pictureStream, nullptr, error)) return false;
    if (m.audio && !m.Encode(m.audio, m.audioStream, nullptr, error)) return false;
    int r = av_write_trailer(m.file);
    if (r < 0) return m.Fail(error, "cannot finish the film", r);
    // Releases the encoders and closes the file. Another film needs a new Open.
    impl_.reset();
    return true;
}

} // namespace forge
