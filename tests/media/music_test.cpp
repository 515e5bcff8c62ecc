/*
 * Checks the music player and its timer against a sound device and an extractor that only keep
 * logs. Form1 carries the track number and the request flags; tmMusic_Timer moves the playlist on,
 * and ServeMusicRequests acts on the flags. Tests clear the logs after their preparation, so the
 * expected lists hold just the calls under test. A tune ends when a test sets audio.tunePlaying to
 * false, or when it is loaded and not started.
 */
#include "media/music.h"
#include "recording_audio.h"

#include <gtest/gtest.h>

using namespace zelk;
using test_support::RecordingAudio;
using test_support::RecordingExtractor;
using Calls = std::vector<std::string>;

namespace {

// The device is attached and the playlist filled before each test body; no tune is loaded yet,
// which the timer treats as nothing to follow.
class MusicTest : public ::testing::Test {
  protected:
    void SetUp() override {
        music.Attach(&audio, extractor.Function());
        music.SetUpPlaylist();
    }
    void Tick(int times = 1) {
        for (int i = 0; i < times; ++i)
            tmMusic_Timer(f, music);
    }
    RecordingAudio audio;
    RecordingExtractor extractor;
    MusicPlayer music;
    Form1 f;
};

TEST_F(MusicTest, AnEndedTuneIsFollowedByTheNextPlaylistEntryAndTrackTenWrapsToOne) {
    struct Case {
        Integer track, next;
        const char* tune;
    };
    // The track number is raised first and the new entry is then loaded: 7 becomes 8, which is
    // battlelust.mid. Track 10 covers the wrap to 1.
    for (Case c : {Case{1, 2, "battlelust(final).mid"}, Case{7, 8, "battlelust.mid"},
                   Case{8, 9, "odd.mid"}, Case{10, 1, "ambience(final).mid"}}) {
        SCOPED_TRACE(c.track);
        // Loading leaves the recording device not playing, so the tick finds a loaded tune that is
        // silent and takes it as ended.
        music.LoadTuneFromPack("forest1.mid");
        audio.calls.clear();
        extractor.requests.clear();
        f.MusicTrack = c.track;
        Tick();
        EXPECT_EQ(f.MusicTrack, c.next);
        EXPECT_EQ(extractor.requests, Calls{"\\music.pck/" + std::string(c.tune)});
        EXPECT_EQ(audio.calls, (Calls{"load " + std::string(c.tune), "play"}));
    }
}

TEST_F(MusicTest, ThePlaylistWaitsWhileTheTuneStillPlaysAndWhileACinematicIsOnTheScreen) {
    music.LoadTuneFromPack("odd.mid");
    music.PlayTune();
    f.MusicTrack = 4;
    audio.calls.clear();
    Tick(10);
    EXPECT_EQ(f.MusicTrack, 4);
    EXPECT_TRUE(audio.calls.empty());

    // The victory film stops the music; its own sound plays, and no battle tune over it.
    music.StopTune();
    // After StopTune the tune is still loaded but silent, the very state that advances the
    // playlist. FilmShowing alone holds the track at 4, and the first tick without it moves on to
    // 5.
    f.FilmShowing = true;
    Tick(10);
    EXPECT_EQ(f.MusicTrack, 4);
    EXPECT_EQ(audio.calls, Calls{"stop"});
    f.FilmShowing = false;
    Tick();
    EXPECT_EQ(f.MusicTrack, 5);
}

// A loaded tune is the condition for all three: without one even the stop does not reach the
// device, and the timer leaves the track at 3.
TEST_F(MusicTest, WithNoTuneLoadedNothingPlaysStopsOrAdvances) {
    f.MusicTrack = 3;
    music.PlayTune();
    music.StopTune();
    Tick(5);
    EXPECT_EQ(music.IsTunePlaying(), 0);
    EXPECT_EQ(f.MusicTrack, 3);
    EXPECT_TRUE(audio.calls.empty());
    EXPECT_TRUE(extractor.requests.empty());
}

TEST_F(MusicTest, IsTunePlayingFollowsTheCurrentTune) {
    music.LoadTuneFromPack(kMenuTune);
    EXPECT_EQ(music.IsTunePlaying(), 0); // loaded, not started
    music.PlayTune();
    EXPECT_EQ(music.IsTunePlaying(), 1);
    audio.tunePlaying = false; // the tune came to its end
    EXPECT_EQ(music.IsTunePlaying(), 0);
    music.PlayTune(); // starts it again from its beginning
    EXPECT_EQ(music.IsTunePlaying(), 1);
    music.StopTune();
    EXPECT_EQ(music.IsTunePlaying(), 0);
}

TEST_F(MusicTest, TheMenuRestartsItsTuneWheneverItHasStopped) {
    music.LoadTuneFromPack(kMenuTune);
    audio.calls.clear();
    RestartStoppedTune(music);
    RestartStoppedTune(music); // still playing: left alone
    audio.tunePlaying = false;
    RestartStoppedTune(music);
    // Three calls give two plays: the first finds the tune loaded but not started, the second
    // finds it playing, the third finds it ended. There is no "load", so the tune already loaded
    // is reused.
    EXPECT_EQ(audio.calls, (Calls{"play", "play"}));
}

// The level's tune follows from the track number: 8 gives battlelust.mid. No "play" may appear in
// the log, as starting the tune is left to a later call.
TEST_F(MusicTest, ALoadedLevelStopsTheMusicAndLoadsItsTuneWithoutStartingIt) {
    music.LoadTuneFromPack(kMenuTune);
    music.PlayTune();
    audio.calls.clear();
    f.MusicTrack = 8;
    f.LevelTuneRequest = true;
    ServeMusicRequests(f, music);
    EXPECT_FALSE(f.LevelTuneRequest);
    EXPECT_EQ(audio.calls, (Calls{"stop", "load battlelust.mid"}));
    ServeMusicRequests(f, music); // served once
    // Serving cleared the flag, so the second call adds nothing to the two entries.
    EXPECT_EQ(audio.calls.size(), 2u);

    music.PlayTune();
    f.StopTuneRequest = true; // the end of the campaign
    ServeMusicRequests(f, music);
    EXPECT_FALSE(f.StopTuneRequest);
    EXPECT_EQ(music.IsTunePlaying(), 0);
}

// Unlike the level request, this one names its tune and also starts it. The name is emptied once
// served, so the tune isn't restarted on the next call.
TEST_F(MusicTest, ATuneRequestedByAScreenStopsTheMusicAndStartsTheTune) {
    music.LoadTuneFromPack("odd.mid");
    music.PlayTune();
    audio.calls.clear();
    f.TuneRequest = std::string(kCreditsTune);
    ServeMusicRequests(f, music);
    EXPECT_EQ(f.TuneRequest, "");
    EXPECT_EQ(audio.calls, (Calls{"stop", "load LifeMusic.mid", "play"}));
    EXPECT_EQ(extractor.requests.back(), "\\music.pck/LifeMusic.mid");
}

TEST_F(MusicTest, ATuneThatCannotBeDecodedLeavesNoCurrentTuneAndIsNotRetried) {
    audio.undecodable = {"odd.mid"};
    music.LoadTuneFromPack(kMenuTune);
    f.MusicTrack = 3;
    testing::internal::CaptureStderr();
    // The track goes from 3 to 4 before the load fails, and it stays at 4. With no current tune,
    // later ticks do nothing, which keeps a bad file from being extracted and reported again on
    // each tick.
    Tick(); // entry 4 cannot play
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("odd.mid"), std::string::npos) << said;
    // One line break means one message, not one per attempt.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_FALSE(music.TuneLoaded());
    EXPECT_EQ(f.MusicTrack, 4);

    audio.calls.clear();
    extractor.requests.clear();
    Tick(25); // five seconds: nothing extracted or loaded again
    music.PlayTune();
    music.StopTune();
    EXPECT_TRUE(audio.calls.empty());
    EXPECT_TRUE(extractor.requests.empty());
    EXPECT_EQ(f.MusicTrack, 4);
}

TEST(MusicWithoutDevice, NothingIsExtractedLoadedOrCounted) {
    RecordingExtractor extractor;
    RecordingAudio noMidi;
    noMidi.midi = false;
    // Both ways to be without music: no device at all, and a device that opened but cannot play
    // MIDI. The player must treat them alike and extract nothing.
    for (AudioOutput* out :
         {static_cast<AudioOutput*>(nullptr), static_cast<AudioOutput*>(&noMidi)}) {
        MusicPlayer music;
        music.Attach(out, extractor.Function());
        music.SetUpPlaylist();
        Form1 f;
        f.MusicTrack = 2;
        music.LoadTuneFromPack(kMenuTune);
        music.PlayTune();
        f.LevelTuneRequest = true;
        ServeMusicRequests(f, music);
        // A silent player must not look like one whose tune has ended, or these 50 ticks would run
        // the track on from 2.
        for (int i = 0; i < 50; ++i)
            tmMusic_Timer(f, music);
        EXPECT_TRUE(music.Silent());
        EXPECT_FALSE(music.TuneLoaded());
        EXPECT_EQ(music.IsTunePlaying(), 0);
        EXPECT_EQ(f.MusicTrack, 2);
    }
    EXPECT_TRUE(extractor.requests.empty());
    EXPECT_TRUE(noMidi.calls.empty());
}

} // namespace
