// The five cinematics the build writes beside the game: what they hold and how long they run.
#include "vistrel/video_file.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

// The name is joined to the game directory and, without its last four characters, also names the
// test. Both bounds are themselves allowed lengths.
struct FilmCase {
    const char* name;
    double shortest, longest; // seconds
};

class InstalledFilm : public ::testing::TestWithParam<FilmCase> {
  protected:
    std::string Path() const { return std::string(ZELK_GAME_DIR) + "/" + GetParam().name; }
};

// The mean over n 5-6-5 pixels, from 0 for black to 255 for white; pure red gives 255 / 3 = 85. n
// must not be zero, or the division gives NaN.
double MeanBrightness(const uint16_t* p, size_t n) {
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        // Each channel widened to 8 bits in whole steps, as a picture file would hold it.
        const int channels =
            (p[i] >> 11) * 255 / 31 + (p[i] >> 5 & 63) * 255 / 63 + (p[i] & 31) * 255 / 31;
        sum += channels / 3.0;
    }
    return sum / static_cast<double>(n);
}

TEST_P(InstalledFilm, PlaysForItsLengthAndChangesAsItGoes) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1); // the picture alone
    vistrel::VideoFile film;
    vistrel::VideoFile::Failure failure;
    ASSERT_TRUE(film.Open(Path(), failure)) << "call " << failure.call;
    EXPECT_LE(film.Width(), 800);
    EXPECT_LE(film.Height(), 600);
    const size_t pixels = static_cast<size_t>(film.Width()) * film.Height();
    std::vector<double> brightness;
    std::vector<std::vector<uint16_t>> samples;
    int frames = 0;
    while (film.NextFrame()) {
        ++frames;
        brightness.push_back(MeanBrightness(film.Sample(), pixels));
        // One picture in 30 is copied whole, because the comparison comes after the loop has moved
        // on.
        if (frames % 30 == 0) samples.emplace_back(film.Sample(), film.Sample() + pixels);
    }
    // The last frame's time is when it begins, so one period is added for its own stay on the
    // screen.
    double seconds = film.FrameTime() + film.FramePeriod();
    EXPECT_GE(seconds, GetParam().shortest);
    EXPECT_LE(seconds, GetParam().longest);
    // Mostly something to see, and the pictures move.
    size_t lit =
        std::count_if(brightness.begin(), brightness.end(), [](double b) { return b > 8; });
    // Whole-number division: of 100 frames at least 76 must be lit. A film without frames fails
    // too, as 0 is not above 0.
    EXPECT_GT(lit, brightness.size() * 3 / 4);
    int changes = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        changes += samples[i] != samples[i - 1];
    // Every neighbouring pair of samples must differ, if only in one pixel. Below 30 frames there
    // is no sample, and 0 against -1 fails.
    EXPECT_EQ(changes, static_cast<int>(samples.size()) - 1);
}

TEST_P(InstalledFilm, IsMpeg4PicturesWithPcmSoundThatDoesNotClip) {
    AVFormatContext* file = nullptr;
    ASSERT_EQ(avformat_open_input(&file, Path().c_str(), nullptr, nullptr), 0);
    ASSERT_GE(avformat_find_stream_info(file, nullptr), 0);
    EXPECT_STREQ(file->iformat->name, "avi");
    // A missing stream gives a negative number, which the assertions below stop before it is used
    // as an index.
    int video = av_find_best_stream(file, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    int audio = av_find_best_stream(file, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    ASSERT_GE(video, 0);
    ASSERT_GE(audio, 0);
    EXPECT_EQ(file->streams[video]->codecpar->codec_id, AV_CODEC_ID_MPEG4);
    EXPECT_EQ(file->streams[audio]->codecpar->codec_id, AV_CODEC_ID_PCM_S16LE);
    AVPacket* packet = av_packet_alloc();
    int peak = 0;
    while (av_read_frame(file, packet) >= 0) {
        // Samples are joined low byte first, and an odd last byte is left out. The absolute value
        // is taken as int, so -32768 counts as 32768.
        if (packet->stream_index == audio)
            for (int i = 0; i + 1 < packet->size; i += 2)
                peak = std::max(peak, std::abs(static_cast<int16_t>(packet->data[i] |
                                                                    packet->data[i + 1] << 8)));
        // Video packets are released here too, as each read hands out a new reference.
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&file);
    EXPECT_GT(peak, 8000);  // heard
    // 32767 x 10^(-3/20) is about 23197.
    EXPECT_LE(peak, 23197); // -3 dBFS
}

INSTANTIATE_TEST_SUITE_P(Films, InstalledFilm,
                         ::testing::Values(FilmCase{"zelkintroduction.avi", 20, 30},
                                           FilmCase{"zelkvictory.avi", 6, 10},
                                           FilmCase{"zelkdefeat.avi", 6, 10},
                                           FilmCase{"zelkendgood.avi", 15, 25},
                                           FilmCase{"zelkendevil.avi", 15, 25}),
                         [](const auto& info) {
                             // gtest takes only letters, digits and underscores here, so the dot
                             // has to go: "zelkvictory.avi" becomes "zelkvictory".
                             std::string n = info.param.name;
                             return n.substr(0, n.size() - 4);
                         });

} // namespace
