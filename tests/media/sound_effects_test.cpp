/*
 * Checks how sound requests, kept as flags in the world and in StepSounds, become calls on the
 * audio device. SoundEffects loads the effects from the pack and starts or halts them by voice;
 * PlayInterfaceSounds and PlayGameSounds read the flags, ask for the sounds and clear the flags.
 * RecordingAudio logs the calls in order and treats a started effect as playing until it is halted
 * or the test clears it, so the tests can tell a fresh start from a request that was swallowed.
 */
#include "media/sound_effects.h"
#include "recording_audio.h"

#include <gtest/gtest.h>

using namespace zelk;
using test_support::RecordingAudio;
using test_support::RecordingExtractor;
using Calls = std::vector<std::string>;

namespace {

// The log entry expected for an effect. The enum value doubles as the voice number, so
// ElementRising gives "start 8".
std::string Start(Effect e) {
    return "start " + std::to_string(static_cast<int>(e));
}

class SoundsTest : public ::testing::Test {
  protected:
    void SetUp() override { sounds.Attach(&audio); }
    // Declared before sounds, so it is destroyed after it and the pointer given to Attach stays
    // valid for the player's whole life.
    RecordingAudio audio;
    SoundEffects sounds;
    Form1 f;
    StepSounds step; // the requests of the frame's world step
};

TEST_F(SoundsTest, TheTwelveEffectsAreExtractedFromTheSoundPackOntoTheirOwnVoices) {
    RecordingExtractor extractor;
    sounds.LoadSoundBuffers(extractor.Function());
    ASSERT_EQ(extractor.requests.size(), 12u);
    EXPECT_EQ(extractor.requests.front(), "\\sounds.pck/click1.wav");
    EXPECT_EQ(extractor.requests.back(), "\\sounds.pck/manastone_placed.wav");
    // Loading logs one call per effect in enum order, so the effect's number is also its index in
    // the log.
    EXPECT_EQ(audio.calls[static_cast<size_t>(Effect::ElementMelee)], "effect 6 element_melee.wav");
}

TEST_F(SoundsTest, AnEffectThatCannotBeDecodedIsSilentAndSaysSoOnce) {
    audio.undecodable = {"drain.wav"};
    RecordingExtractor extractor;
    // Capturing must begin before the load, which is when the message is written.
    testing::internal::CaptureStderr();
    sounds.LoadSoundBuffers(extractor.Function());
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("drain.wav"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(extractor.requests.size(), 12u); // the others load all the same
}

TEST_F(SoundsTest, AnEffectThatPlaysIsNotStartedAgainUntilStopSoundRewindsIt) {
    sounds.PlaySound(Effect::ElementRising);
    sounds.PlaySound(Effect::ElementRising);
    sounds.StopSound(Effect::ElementRising);
    sounds.PlaySound(Effect::ElementRising);
    EXPECT_EQ(audio.calls, (Calls{"start 8", "halt 8", "start 8"}));
    // Ends the effect without a "halt" in the log, as when a sound runs out by itself. The next
    // request then starts it with no StopSound before it.
    audio.effectsPlaying.clear(); // it came to its end
    sounds.PlaySound(Effect::ElementRising);
    EXPECT_EQ(audio.calls.back(), "start 8");
}

TEST_F(SoundsTest, RequestsArePlayedInSlotOrderOnceEachAndCleared) {
    f.oElementCount = 3;
    f.oElements[1].SndMelee = 1;
    f.oElements[2].SndRising = 1;
    f.oElements[2].SndMelee = 1; // a second melee blow in the same frame: one sound
    f.oElements[3].SndDestroyed = 1;
    // Set after SndDestroyed but expected before it: the order within a slot is fixed by
    // PlayGameSounds, not by the order in which requests were made.
    f.oElements[3].SndRanged = 1;
    f.ManastoneCount = 2;
    f.Manastones[1].Owner = 2;
    f.Manastones[1].SndDestroyed = 1; // the opponent's stone falls: heard
    f.Manastones[2].Owner = 1;
    f.Manastones[2].SndBuilt = 1;
    f.Manastones[2].SndPlaced = 1;
    step.SndExplosion = 1; // an explosion of the player's ran in the world step
    PlayGameSounds(f, step, sounds);
    // The world step's explosion comes first, then the elements by slot, then the stones by slot.
    // The second melee request adds no entry because that voice is already playing.
    EXPECT_EQ(audio.calls,
              (Calls{Start(Effect::ElementExplosion), Start(Effect::ElementMelee),
                     Start(Effect::ElementRising), Start(Effect::ElementRanged),
                     Start(Effect::ElementDestroyed), Start(Effect::ManastoneDestroyed),
                     Start(Effect::ManastonePlaced), Start(Effect::ManastoneConstructed)}));
    for (int i = 1; i <= 3; ++i) {
        const ElementRecord& e = f.oElements[static_cast<size_t>(i)];
        EXPECT_EQ(e.SndRising + e.SndMelee + e.SndRanged + e.SndDestroyed, 0) << i;
    }
    for (int i = 1; i <= 2; ++i) {
        const ManastoneRecord& s = f.Manastones[static_cast<size_t>(i)];
        EXPECT_EQ(s.SndPlaced + s.SndBuilt + s.SndDestroyed, 0) << i;
    }
    EXPECT_EQ(step.SndExplosion, 0);

    // A melee request while the melee sound still plays is consumed without a restart.
    audio.calls.clear();
    // Clearing the log left effectsPlaying alone, so the melee voice still counts as playing here.
    f.oElements[1].SndMelee = 1;
    PlayGameSounds(f, step, sounds);
    EXPECT_TRUE(audio.calls.empty());
    EXPECT_EQ(f.oElements[1].SndMelee, 0);
}

TEST_F(SoundsTest, TheInterfaceRequestsPlayOnceAndTheRewindStartsTheNextRisingAfresh) {
    sounds.PlaySound(Effect::ElementRising); // still playing from an earlier order
    sounds.PlaySound(Effect::Click1);        // and a click from the frame before
    // Forgets the two starts above but leaves both voices playing, which is what the rest of the
    // test depends on.
    audio.calls.clear();
    f.SndClick1 = f.SndClick2 = 1;
    f.SndCantMove = f.SndDrain = 1;
    f.SndRisingRewind = 1; // a new order: its rising sound starts from the beginning
    f.oElementCount = 1;
    f.oElements[1].SndRising = 1;
    // Has to run before PlayGameSounds. The rewind halts voice 8 first, so the rising request can
    // start it again; in the other order the request would be dropped as already playing and the
    // sound then halted.
    PlayInterfaceSounds(f, sounds);
    PlayGameSounds(f, step, sounds);
    // Click1 is missing because it was still playing, yet its request is cleared below like the
    // others.
    EXPECT_EQ(audio.calls, (Calls{Start(Effect::Click2), Start(Effect::CantMove),
                                  Start(Effect::Drain), "halt 8", Start(Effect::ElementRising)}));
    EXPECT_EQ(f.SndClick1 + f.SndClick2 + f.SndCantMove + f.SndDrain + f.SndRisingRewind +
                  f.oElements[1].SndRising,
              0);
}

// Requests outside the player's counted slots must stay set as well as silent, which shows that
// those records are not visited at all.
TEST_F(SoundsTest, TheOpponentsElementsAreNeverHeardNorTheirRequestsTouched) {
    f.eElementCount = 2;
    for (int i = 1; i <= 2; ++i) {
        ElementRecord& e = f.eElements[static_cast<size_t>(i)];
        e.SndRising = e.SndMelee = e.SndRanged = e.SndDestroyed = 1;
    }
    f.oElementCount = 1; // an own slot beyond the count is not looked at either
    f.oElements[2].SndMelee = 1;
    PlayGameSounds(f, step, sounds);
    EXPECT_TRUE(audio.calls.empty());
    EXPECT_EQ(f.eElements[2].SndDestroyed, 1);
    EXPECT_EQ(f.oElements[2].SndMelee, 1);
}

// With a null device the load asks the extractor for nothing, and playing or stopping does
// nothing. The flags are cleared all the same, so the world ends up the same with or without
// sound.
TEST(SoundsWithoutDevice, NothingIsExtractedAndRequestsAreStillConsumed) {
    RecordingExtractor extractor;
    SoundEffects sounds;
    sounds.Attach(nullptr);
    sounds.LoadSoundBuffers(extractor.Function());
    sounds.PlaySound(Effect::Click1);
    sounds.StopSound(Effect::Click1);
    Form1 f;
    f.oElementCount = 1;
    f.oElements[1].SndMelee = 1;
    StepSounds step{.SndExplosion = 1};
    PlayGameSounds(f, step, sounds);
    EXPECT_TRUE(extractor.requests.empty());
    EXPECT_EQ(f.oElements[1].SndMelee, 0);
    EXPECT_EQ(step.SndExplosion, 0);
}

} // namespace
