#pragma once
// A replay: a text file that records a run of the game so that it can be played again exactly.
// A header (the format and game versions, the seed, the options that decide the rules, the
// settings files as they were read), then "frames" and one line for each thing a frame took
// from outside: its input in the --input script's form, its clock readings, the save slot's
// text when something other than the game changed it, and every 100 frames a checksum of the
// state digest.
#include "input/input_script.h"
#include "world/field_reader.h"
#include "world/form1.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelk {

inline constexpr int kReplayFormat = 1;
inline constexpr uint32_t kReplayCheckpointFrames = 100;

// An input event and the event dispatch of its frame it arrives at: 0 the frame's own, higher
// ones those a film runs between its pictures.
// Besides input: the stop signal and the window's closing, which end the loop, and the sound
// device's answer that the tune has ended.
struct ReplayEvent {
    enum Kind { Input, Stop, Close, TuneEnded } What = Input;
    ScriptEvent Event; // its Frame also for Stop and Close
    uint32_t Call = 0;
};

// The state digest condensed: a hash of the whole text and one of each group of lines that
// share a name up to the first "." ("oElements[3]", "Rng", "tmMusic").
struct DigestSums {
    uint64_t Whole = 0;
    std::vector<std::pair<std::string, uint32_t>> Groups; // in the digest's order
};
DigestSums SumDigest(const Form1& f);

// A checkpoint as the file holds it: the whole hash and the groups whose hash changed since the
// previous checkpoint.
struct ReplayCheckpoint {
    uint32_t Frame = 0;
    uint64_t Whole = 0;
    std::vector<std::pair<std::string, uint32_t>> Changed;
};

// The text of a recorded save slot: nullopt when there was no save file.
struct ReplaySave {
    uint32_t Frame = 0;
    std::optional<std::string> Text;
};

struct Replay {
    std::string GameVersion;
    uint64_t Seed = 0;
    std::string Level;                // "ARC:LEVEL" of the first battle
    uint64_t Start = 0;               // the digest's whole hash before the first frame
    std::vector<std::string> Options; // launch options, as words
    std::vector<std::pair<std::string, std::string>> Files;        // settings file name, its text
    std::vector<ReplayEvent> Events;                               // by frame, then call
    std::vector<std::pair<uint32_t, std::vector<uint32_t>>> Clock; // frame, reading steps
    std::vector<ReplaySave> Saves;
    std::vector<ReplayCheckpoint> Checkpoints;
    std::optional<ReplayCheckpoint> End;                 // the state after the last frame
    std::vector<std::pair<uint32_t, std::string>> Stats; // a battle's statistics, after a frame

    uint32_t Frames = 0; // the last frame any line names

    // The last frame recorded: the end's, or the last named for a run cut short.
    uint32_t LastFrame() const { return End ? End->Frame : Frames; }
};

// Reads a replay's text. Fails on the first line that is not what the format allows, naming
// the file and the line: an unknown format, a frame number out of order or beyond the end,
// a missing checkpoint, a word that is not a number, an input line the script reader refuses.
std::optional<ReadError> ParseReplay(std::string_view text, std::string_view fileName, Replay& out);

// A text as one line: "\\", "\n", "\r" and every byte outside printable ASCII escaped.
std::string EscapeLine(std::string_view text);
// Back again; nullopt when an escape is damaged.
std::optional<std::string> UnescapeLine(std::string_view text);

// A frame's clock readings as steps from the one before (`last`, which then follows them),
// trailing zeros dropped: a replayed frame that reads more often gets its last reading again.
std::vector<uint32_t> ClockSteps(const std::vector<uint32_t>& readings, uint32_t& last);

// The lines the recorder writes.
std::string ReplayHeaderText(const Replay& header); // up to and with "frames"
std::string ClockLine(uint32_t frame, const std::vector<uint32_t>& steps);
std::string SaveLine(uint32_t frame, const std::optional<std::string>& text);
// A checkpoint line ("digest", or "end" for the last) holding the groups of `now` that differ
// from `before` (every group when `before` is empty).
std::string CheckpointLine(uint32_t frame, bool end, const DigestSums& now,
                           const DigestSums& before);

} // namespace zelk
