// The real sound path on SDL's disk audio driver: what the mixer writes for the menu tune and
// for an effect, read from the installed packs as the game does.
#include "media/music.h"
#include "media/sound_effects.h"
#include "pack/pack_files.h"
#include "pack/power_packer.h"
#include "platform/audio_output.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <thread>
#include <unistd.h>

using namespace zelk;
namespace fs = std::filesystem;

namespace {

struct Levels {
    size_t samples = 0;
    double rms = 0; // of the samples after the first that is not silent
    int peak = 0;
    size_t fullScale = 0; // samples at the limits: clipped
};

Levels Measure(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<int16_t> s;
    int16_t v;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v))
        s.push_back(v);
    Levels l;
    l.samples = s.size();
    size_t first = 0;
    while (first < s.size() && s[first] == 0)
        ++first;
    double sum = 0;
    for (size_t i = first; i < s.size(); ++i) {
        sum += double(s[i]) * s[i];
        l.peak = std::max(l.peak, std::abs(int(s[i])));
        l.fullScale += s[i] == 32767 || s[i] == -32768;
    }
    if (s.size() > first) l.rms = std::sqrt(sum / double(s.size() - first));
    return l;
}

class DiskAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("zelk-disk-audio-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        packer.SetAppDirectory(dir);
        output = dir / "out.raw";
        // Written in real time, as a sound card would take it.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        unsetenv("SDL_DISKAUDIODELAY");
        std::string error, midiError;
        audio = OpenAudioOutput(kEffectCount, error, midiError);
        ASSERT_TRUE(audio) << error;
        ASSERT_TRUE(audio->CanPlayMidi()) << midiError;
        extract = [this](std::string_view pack, std::string_view entry) {
            return files.ReadEntry(pack, entry);
        };
    }
    void TearDown() override {
        audio.reset();
        packer.KillTempFiles();
        fs::remove_all(dir);
    }
    // Closes the device and measures what it wrote.
    Levels Written() {
        audio.reset();
        return Measure(output);
    }
    fs::path dir, output;
    PowerPacker packer;
    std::unique_ptr<AudioOutput> audio;
    PackFiles files{ZELK_GAME_DIR};
    ReadPackEntry extract;
};

TEST_F(DiskAudioTest, EveryTuneDecodesAndTheMenuTuneSoundsWithoutClipping) {
    MusicPlayer music;
    music.Attach(audio.get(), extract);
    music.SetUpPlaylist();
    // Every tune of the pack decodes through the synthesiser.
    for (int entry = 1; entry <= kPlaylistEntries; ++entry) {
        music.LoadTuneFromPack(music.Playlist(entry));
        EXPECT_TRUE(music.TuneLoaded()) << music.Playlist(entry);
    }
    music.LoadTuneFromPack(kCreditsTune);
    EXPECT_TRUE(music.TuneLoaded());
    music.LoadTuneFromPack(kMenuTune);
    ASSERT_TRUE(music.TuneLoaded());
    music.PlayTune();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(music.IsTunePlaying(), 1);
    music.StopTune();
    music.Attach(nullptr, {});
    Levels l = Written();
    ASSERT_GT(l.samples, 44100u * 2); // at least a second of it
    EXPECT_GT(l.rms, 32768 * 0.01);   // louder than -40 dBFS
    EXPECT_LT(l.peak, 32768 * 0.9);
    EXPECT_EQ(l.fullScale, 0u);
}

TEST_F(DiskAudioTest, TheEffectsDecodeAndOnePlaysOnceOnItsVoiceWithoutClipping) {
    SoundEffects sounds;
    sounds.Attach(audio.get());
    testing::internal::CaptureStderr();
    sounds.LoadSoundBuffers(extract);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), ""); // all twelve decode
    sounds.PlaySound(Effect::ElementExplosion);
    EXPECT_TRUE(audio->EffectPlaying(static_cast<int>(Effect::ElementExplosion)));
    for (int i = 0; i < 400 && audio->EffectPlaying(static_cast<int>(Effect::ElementExplosion));
         ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5)); // its 0.7 s
    EXPECT_FALSE(audio->EffectPlaying(static_cast<int>(Effect::ElementExplosion)));
    sounds.ReleaseSoundBuffers();
    Levels l = Written();
    EXPECT_GT(l.rms, 32768 * 0.001);
    EXPECT_LT(l.peak, 32768 * 0.71); // the effect's own peak, -3 dBFS
    EXPECT_GT(l.peak, 32768 * 0.3);
    EXPECT_EQ(l.fullScale, 0u);
}

// The effects and the music at the volumes 100, 50 and 0 of the preferences: the level falls
// with the setting (by half in amplitude at 50) and is silence at 0.
TEST_F(DiskAudioTest, TheLevelFallsWithTheVolumeSetting) {
    struct Heard {
        double effect, music;
    };
    std::map<int, Heard> heard;
    for (int volume : {100, 50, 0}) {
        if (!audio) {
            std::string error, midiError;
            audio = OpenAudioOutput(kEffectCount, error, midiError);
            ASSERT_TRUE(audio) << error;
        }
        audio->SetVolumes(100, volume);
        SoundEffects sounds;
        sounds.Attach(audio.get());
        sounds.LoadSoundBuffers(extract);
        sounds.PlaySound(Effect::ElementExplosion);
        for (int i = 0; i < 400 && audio->EffectPlaying(static_cast<int>(Effect::ElementExplosion));
             ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        sounds.ReleaseSoundBuffers();
        sounds.Attach(nullptr);
        Levels effect = Written();

        std::string error, midiError;
        audio = OpenAudioOutput(kEffectCount, error, midiError);
        ASSERT_TRUE(audio) << error;
        audio->SetVolumes(volume, 100);
        MusicPlayer music;
        music.Attach(audio.get(), extract);
        music.LoadTuneFromPack(kMenuTune);
        music.PlayTune();
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        music.StopTune();
        music.Attach(nullptr, {});
        // Over the whole second written, the silence before the first note included.
        heard[volume] = {effect.rms, Written().rms};
    }
    EXPECT_GT(heard[100].effect, 32768 * 0.001);
    EXPECT_NEAR(heard[50].effect / heard[100].effect, 0.5, 0.05);
    EXPECT_EQ(heard[0].effect, 0);
    EXPECT_GT(heard[100].music, 32768 * 0.001);
    EXPECT_LT(heard[50].music, heard[100].music * 0.8);
    EXPECT_GT(heard[50].music, heard[100].music * 0.2);
    EXPECT_LT(heard[0].music, heard[100].music * 0.01);
}

TEST(NoSoundDevice, OpeningFailsWithAReason) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error, midiError;
    EXPECT_EQ(OpenAudioOutput(kEffectCount, error, midiError), nullptr);
    EXPECT_FALSE(error.empty());
}

} // namespace
