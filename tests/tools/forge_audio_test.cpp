// The tunes and sound effects as the game gets them from "music.pck" and "sounds.pck".
#include "packed_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

using namespace zelk;

namespace {

// Reads four bytes, highest first, as MIDI files store them: 00 00 01 02 gives 258. The first byte
// is widened before the shift because a value of 0x80 or more would not fit a signed int. The
// caller makes sure that four bytes remain.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

// What a Standard MIDI File holds, read as a synthesiser reads it.
struct MidiSummary {
    std::string error; // empty when the file reads whole
    int tracks = 0;
    double seconds = 0; // to the last event, through the tempo map
    // In quarter notes a minute; 120 when the file sets no tempo.
    double firstTempo = 0;
    // A drum note is one on channel 9, counting from 0. Hanging notes are the starts and stops
    // that do not pair up, added over every key of every track.
    int notes = 0, drumNotes = 0, hangingNotes = 0;
    int maxVelocity = 0;
};

// Walks the tracks one after another, counting notes and collecting tempo changes by absolute
// tick, and turns ticks into seconds only at the end, when all changes are known. On a structural
// error it returns at once with `error` set and the other fields only partly filled, so callers
// check `error` first.
MidiSummary ReadMidi(const std::vector<uint8_t>& b) {
    MidiSummary m;
    if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd" || Be32(b, 4) != 6) {
        m.error = "no header";
        return m;
    }
    int declared = b[10] << 8 | b[11];
    // Used as ticks per quarter note, the unit in which all event times are given.
    int division = b[12] << 8 | b[13];
    struct Change {
        uint64_t tick;
        double microsPerQuarter;
    };
    std::vector<Change> tempo;
    uint64_t lastTick = 0;
    size_t at = 14;
    while (at < b.size()) {
        if (at + 8 > b.size() || std::string(b.begin() + at, b.begin() + at + 4) != "MTrk") {
            m.error = "a chunk that is not a track";
            return m;
        }
        size_t end = at + 8 + Be32(b, at + 4);
        if (end > b.size()) {
            m.error = "a track longer than the file";
            return m;
        }
        ++m.tracks;
        size_t p = at + 8;
        uint64_t tick = 0;
        // Kept between events, because an event may leave out its status byte and reuse the last
        // one. It starts anew with each track.
        uint8_t status = 0;
        bool ended = false;
        std::map<int, int> sounding; // channel * 128 + key -> count
        // Reads a variable-length number: seven bits a byte, highest first, with the top bit set
        // on all but the last byte, and four bytes at most. 81 48 gives 1 * 128 + 72 = 200.
        auto variable = [&]() {
            uint32_t v = 0;
            for (int i = 0; i < 4 && p < end; ++i) {
                uint8_t c = b[p++];
                v = v << 7 | (c & 0x7F);
                if (!(c & 0x80)) break;
            }
            return v;
        };
        while (p < end && !ended) {
            tick += variable();
            // A byte below 0x80 is already data, so it is left in place and the previous status
            // applies.
            if (b[p] & 0x80) status = b[p++];
            if (status == 0xFF) {
                uint8_t type = b[p++];
                uint32_t length = variable();
                // A tempo event holds microseconds per quarter note in three bytes: 07 A1 20 is
                // 500000, or 120 quarter notes a minute.
                if (type == 0x51 && length == 3)
                    tempo.push_back({tick, double(b[p] << 16 | b[p + 1] << 8 | b[p + 2])});
                // The end-of-track event stops the loop; the check after it then requires that no
                // bytes follow within the track.
                if (type == 0x2F) ended = true;
                p += length;
            } else if ((status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0) {
                p += 1;
            } else if ((status & 0xF0) >= 0x80 && (status & 0xF0) <= 0xE0) {
                int kind = status & 0xF0, channel = status & 0x0F, key = b[p], velocity = b[p + 1];
                p += 2;
                // A note-on with velocity 0 is a note-off by the MIDI standard, so it falls to the
                // branch below.
                if (kind == 0x90 && velocity > 0) {
                    ++sounding[channel * 128 + key];
                    ++m.notes;
                    m.drumNotes += channel == 9;
                    m.maxVelocity = std::max(m.maxVelocity, velocity);
                } else if (kind == 0x80 || kind == 0x90) {
                    --sounding[channel * 128 + key];
                }
            } else {
                m.error = "an event the reader does not know";
                return m;
            }
        }
        if (!ended || p != end) {
            m.error = "a track without its end";
            return m;
        }
        // The absolute value counts a stop without a start as well as a start without a stop.
        for (auto [note, count] : sounding)
            m.hangingNotes += std::abs(count);
        lastTick = std::max(lastTick, tick);
        at = end;
    }
    if (m.tracks != declared) m.error = "the header counts another number of tracks";
    // Changes were gathered track by track, so their ticks may be out of order across tracks.
    std::sort(tempo.begin(), tempo.end(), [](auto& a, auto& b) { return a.tick < b.tick; });
    // 500000 microseconds a quarter note is the MIDI default until the first change. Each stretch
    // between changes is timed at the tempo before it: with a division of 480, 960 ticks at the
    // default take 1 second, and 480 more at 1000000 take another.
    double micros = 500000, seconds = 0;
    uint64_t from = 0;
    for (const Change& c : tempo) {
        if (c.tick > lastTick) break;
        seconds += double(c.tick - from) * micros / division / 1e6;
        from = c.tick;
        micros = c.microsPerQuarter;
    }
    m.seconds = seconds + double(lastTick - from) * micros / division / 1e6;
    m.firstTempo = tempo.empty() ? 120 : 60e6 / tempo.front().microsPerQuarter;
    return m;
}

// Bounds are inclusive, and the tempo bounds apply to the tune's first tempo only. `drums` works
// both ways: false demands that there be no drum note at all.
struct TuneCase {
    const char* name;
    double minSeconds, maxSeconds;
    double minTempo, maxTempo;
    bool drums;
};

// Menu and battle tunes drive, the ambience is calm, the epilogue tunes (also played in
// battle) keep a pulse; the credits tune outlasts the credits' 158 seconds.
const TuneCase kTunes[] = {
    {"battlelust(final).mid", 120, 180, 120, 160, true},
    {"battlelust.mid", 120, 180, 120, 160, true},
    {"ambience(final).mid", 120, 180, 50, 85, false},
    {"forest1.mid", 120, 180, 90, 130, true},
    {"odd.mid", 120, 180, 70, 110, true},
    {"LifeMusic.mid", 160, 180, 70, 120, true},
};

TEST(ForgedTunes, EachIsAWholeStandardMidiFileOfItsLengthAndCharacter) {
    for (const TuneCase& c : kTunes) {
        SCOPED_TRACE(c.name);
        auto bytes = test::ReadPackedFile("music.pck", c.name);
        ASSERT_TRUE(bytes) << "missing from music.pck";
        MidiSummary m = ReadMidi(*bytes);
        ASSERT_EQ(m.error, "");
        EXPECT_GE(m.tracks, 5); // a conductor and melody, harmony, bass and counter melody
        EXPECT_GE(m.seconds, c.minSeconds);
        EXPECT_LE(m.seconds, c.maxSeconds);
        EXPECT_GE(m.firstTempo, c.minTempo);
        EXPECT_LE(m.firstTempo, c.maxTempo);
        EXPECT_EQ(m.drumNotes > 0, c.drums);
        // More than one note a second on average: a tune of 150 seconds needs at least 151.
        EXPECT_GT(m.notes, m.seconds); // music all the way, not a few notes
        EXPECT_EQ(m.hangingNotes, 0);
        // Velocities that leave the synthesiser headroom.
        EXPECT_LE(m.maxVelocity, 110);
    }
}

TEST(ForgedTunes, NoTwoTunesAreTheSame) {
    std::vector<std::vector<uint8_t>> all;
    // A missing tune becomes an empty one here; its absence is reported by the test above.
    for (const TuneCase& c : kTunes)
        all.push_back(test::ReadPackedFile("music.pck", c.name).value_or(std::vector<uint8_t>{}));
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            EXPECT_NE(all[i], all[j]) << kTunes[i].name << " " << kTunes[j].name;
}

// Lowest byte first, as WAV files store numbers. The result is never negative, so signed samples
// need a cast by the caller.
uint32_t Le16(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8;
}

struct EffectCase {
    const char* name;
    double minSeconds, maxSeconds;
};

const EffectCase kEffects[] = {
    {"click1.wav", 0.05, 0.09},
    {"click2.wav", 0.05, 0.09},
    {"cantmove.wav", 0.1, 0.5},
    {"drain.wav", 0.2, 0.8},
    {"element_destroyed.wav", 0.3, 1.0},
    {"element_explosion.wav", 0.5, 0.9},
    {"element_melee.wav", 0.05, 0.3},
    {"element_ranged.wav", 0.05, 0.3},
    {"element_rising.wav", 0.2, 1.0},
    {"manastone_constructed.wav", 0.6, 1.6}, // a chime that rings out
    {"manastone_destroyed.wav", 0.4, 1.2},
    {"manastone_placed.wav", 0.15, 0.8},
};

TEST(ForgedEffects, EachIs16BitPcmOfItsLengthBelowMinusThreeDecibelsAndFaded) {
    // About 23197 of the full 32767; the lower bound further down is a quarter of it, about 5799.
    const double kMinus3dB = 32767 * std::pow(10.0, -3.0 / 20);
    for (const EffectCase& c : kEffects) {
        SCOPED_TRACE(c.name);
        auto bytes = test::ReadPackedFile("sounds.pck", c.name);
        ASSERT_TRUE(bytes) << "missing from sounds.pck";
        const std::vector<uint8_t>& b = *bytes;
        ASSERT_GE(b.size(), 44u);
        ASSERT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
        // Two tags read at once: the form type "WAVE" and the name of the format chunk right after
        // it.
        ASSERT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(Le16(b, 20), 1u);  // PCM
        EXPECT_EQ(Le16(b, 34), 16u); // bits per sample
        unsigned channels = Le16(b, 22);
        uint32_t rate = test::Le32(b, 24);
        ASSERT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
        uint32_t data = test::Le32(b, 40);
        // The samples must fill the rest of the file exactly, which also keeps the reading loop
        // below inside the buffer.
        ASSERT_EQ(b.size(), 44u + data);
        // A frame is one two-byte sample for each channel. At 44100 Hz in mono, 7056 bytes are
        // 3528 frames, or 0.08 seconds, within the range for "click1.wav".
        size_t frames = data / 2 / channels;
        double seconds = double(frames) / rate;
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
        int peak = 0;
        std::vector<int> samples(data / 2);
        for (size_t i = 0; i < samples.size(); ++i) {
            // The cast brings back the sign: FF FF reads as 65535 and becomes -1.
            samples[i] = int16_t(Le16(b, 44 + 2 * i));
            peak = std::max(peak, std::abs(samples[i]));
        }
        EXPECT_LE(peak, kMinus3dB);
        EXPECT_GE(peak, kMinus3dB / 4); // heard, not a whisper
        // Faded in and out: the first and last samples are (nearly) silent.
        EXPECT_LE(std::abs(samples.front()), 300);
        EXPECT_LE(std::abs(samples.back()), 300);
    }
}

// Runs the audio tool afresh and compares its output byte for byte with the packed files, so a
// change to the tool without repacking fails here too.
TEST(ForgedAudio, TheForgeMakesTheSameFilesEveryRun) {
    std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("zelk-forge-audio-" + std::to_string(::getpid()));
    std::string command =
        std::string(ZELK_TOOLS_DIR) + "/zelkforge-audio --out " + out.string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const TuneCase& c : kTunes) {
        std::ifstream in(out / "music" / c.name, std::ios::binary);
        // A file the tool did not write reads as empty and differs from the packed one; a name
        // missing from the pack gives nullopt, which equals no vector.
        std::vector<uint8_t> again((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(again, test::ReadPackedFile("music.pck", c.name)) << c.name;
    }
    for (const EffectCase& c : kEffects) {
        std::ifstream in(out / "sounds" / c.name, std::ios::binary);
        std::vector<uint8_t> again((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(again, test::ReadPackedFile("sounds.pck", c.name)) << c.name;
    }
    std::filesystem::remove_all(out);
}

} // namespace
