// The replay file: what the recorder writes reads back, and what the reader refuses it names
// by line.
#include "input/replay_file.h"
#include "world/state_digest.h"

#include <gtest/gtest.h>
#include <memory>

using namespace zelk;

namespace {

// An escaped text must hold no blank or line end, because the replay is read line by line and word
// by word and the text has to stay one word.
TEST(ReplayFile, EscapedTextsComeBackByteForByte) {
    std::string all;
    // The counter is an int because a one-byte type would wrap before reaching 256 and the loop
    // would never end.
    for (int c = 0; c < 256; ++c)
        all += static_cast<char>(c);
    for (const std::string& text : {std::string(), std::string("a b\r\n\\x"), all}) {
        std::string line = EscapeLine(text);
        EXPECT_EQ(line.find_first_of(" \n\r"), std::string::npos);
        EXPECT_EQ(UnescapeLine(line), text);
    }
    // Broken escapes are refused, not passed through as plain text: a lone backslash, one hex
    // digit where two are due, digits that aren't hex and an unknown letter.
    for (const char* damaged : {"\\", "\\x4", "\\xZZ", "\\q"})
        EXPECT_FALSE(UnescapeLine(damaged)) << damaged;
}

// A header, input of two dispatches, clock steps, the save slot, checkpoints and the end.
TEST(ReplayFile, WhatTheRecorderWritesReadsBack) {
    auto f = std::make_unique<Form1>();
    // Taken before the two changes below, so it can serve as the base from which the checkpoint
    // works out what changed.
    DigestSums start = SumDigest(*f);
    f->oMana = 40;
    f->oElements[3].Life = 9;
    DigestSums later = SumDigest(*f);

    Replay h;
    h.GameVersion = "1.2 beta";
    // The largest unsigned 64-bit number; a reader that went through a signed or floating type
    // would lose it.
    h.Seed = 18446744073709551615ull;
    h.Level = "2:4";
    h.Start = start.Whole;
    h.Options = {"--battle", "2:4"};
    h.Files = {{"\\zelk.ini", "a b\r\n"}};
    std::string text = ReplayHeaderText(h);
    // No text here means that no save existed, which must read back as an empty optional and not
    // as an empty text.
    text += SaveLine(1, std::nullopt);
    // A line without "at" belongs to call 0; "at 2" and "at 4" put the event at that call within
    // the same frame.
    text += "3 key Escape down\n3 at 2 char q\n3 mouse 5 6\n3 at 4 close\n";
    text += "3 at 4 tune-ended\n";
    text += ClockLine(3, {60, 0, 7});
    text += SaveLine(50, std::string("x\r\n"));
    // The last argument is the base of the comparison: here the start, so the changed groups are
    // listed. The end line below compares a digest with itself and lists none.
    text += CheckpointLine(100, false, later, start);
    text += CheckpointLine(150, true, later, later);
    text += "150 stats arc=2\n";

    Replay r;
    auto error = ParseReplay(text, "r.replay", r);
    ASSERT_FALSE(error) << error->Message();
    EXPECT_EQ(r.GameVersion, h.GameVersion);
    EXPECT_EQ(r.Seed, h.Seed);
    EXPECT_EQ(r.Level, h.Level);
    EXPECT_EQ(r.Start, h.Start);
    EXPECT_EQ(r.Options, h.Options);
    EXPECT_EQ(r.Files, h.Files);
    // Only the three input lines, the close and the ended tune are events; clock, save, checkpoint
    // and stats lines go to lists of their own.
    ASSERT_EQ(r.Events.size(), 5u);
    EXPECT_EQ(r.Events[0].Event.Type, ScriptEvent::KeyDown);
    EXPECT_EQ(r.Events[0].Call, 0u);
    EXPECT_EQ(r.Events[1].Event.Value, 'q');
    EXPECT_EQ(r.Events[1].Call, 2u);
    EXPECT_EQ(r.Events[3].What, ReplayEvent::Close);
    EXPECT_EQ(r.Events[3].Call, 4u);
    EXPECT_EQ(r.Events[4].What, ReplayEvent::TuneEnded);
    EXPECT_EQ(r.Events[4].Call, 4u);
    ASSERT_EQ(r.Clock.size(), 1u);
    EXPECT_EQ(r.Clock[0].second, (std::vector<uint32_t>{60, 0, 7}));
    ASSERT_EQ(r.Saves.size(), 2u);
    EXPECT_FALSE(r.Saves[0].Text);
    EXPECT_EQ(r.Saves[1].Text, "x\r\n");
    ASSERT_EQ(r.Checkpoints.size(), 1u);
    EXPECT_EQ(r.Checkpoints[0].Whole, later.Whole);
    // Only the groups that changed since the start: the mana and the one element.
    std::vector<std::string> names;
    for (const auto& [name, hash] : r.Checkpoints[0].Changed)
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"oElements[3]", "oMana"}));
    ASSERT_TRUE(r.End);
    EXPECT_TRUE(r.End->Changed.empty());
    // The last event is at frame 3, so the length of a replay can't be taken from its events.
    EXPECT_EQ(r.LastFrame(), 150u);
    ASSERT_EQ(r.Stats.size(), 1u);
}

TEST(ReplayFile, DamageIsNamedByLine) {
    const std::string head = "zelk replay 1\ngame 1\nseed 1\nstart 0000000000000001\nframes\n";
    // Begins with a blank because each row puts the frame number in front.
    const std::string digest = " digest 0000000000000001\n";
    struct {
        std::string text;
        size_t line;
        const char* problem;
    } cases[] = {
        {"", 0, "the file is empty: this is not a zelk replay"},
        {"zelk replay\n", 1, "this is not a zelk replay (it should begin 'zelk replay')"},
        {"zelk replay 2\n", 1,
         "the replay format '2' is not one this game reads (it reads format 1)"},
        {"zelk replay 1\nseed x\n", 2,
         "expected a header line (game, seed, option, file) or 'frames'"},
        {"zelk replay 1\ngame 1\nframes\n", 3,
         "the header lacks its 'game', 'seed' or 'start' line"},
        {"zelk replay 1\ngame 1\n", 2, "the file ends inside its header, before 'frames'"},
        {head, 5, "the replay holds no frame"},
        {head + "0 mouse 1 1\n", 6, "'0' is not a frame number (frames count from 1)"},
        {head + "4 mouse 1 1\n2 mouse 1 1\n", 7, "frame 2 comes after frame 4"},
        {head + "4 clock 5 x\n", 6, "expected 'N clock STEP...' with numbers"},
        {head + "4 nosave x\n", 6, "expected 'N nosave'"},
        {head + "4 at 0 char q\n", 6, "expected 'N at CALL' (from 1) and an input line"},
        {head + "4 fly\n", 6,
         "expected key, keycode, hold, char, code, mouse or button after the frame number"},
        {head + "150 mouse 1 1\n", 6, "the checkpoint of frame 100 is missing"},
        {head + "200" + digest, 6, "a checkpoint at frame 200 where frame 100's was due"},
        {head + "100 digest 12\n", 6, "expected 'N digest HASH NAME=HASH...'"},
        {head + "100" + digest.substr(0, digest.size() - 1) + " Rng\n", 6,
         "expected NAME=HASH, not 'Rng'"},
        {head + "5 end 0000000000000001\n6 mouse 1 1\n", 7, "a line follows the end checksum"},
    };
    for (const auto& c : cases) {
        // Each row gets a new Replay, so nothing read before a refusal carries over to the next
        // row.
        Replay r;
        auto error = ParseReplay(c.text, "r.replay", r);
        ASSERT_TRUE(error) << c.text;
        EXPECT_EQ(error->File, "r.replay");
        EXPECT_EQ(error->Line, c.line) << c.text;
        EXPECT_EQ(error->Problem, c.problem) << c.text;
    }
}

} // namespace
