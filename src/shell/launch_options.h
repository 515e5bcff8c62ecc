#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zelk {

// A screenshot the command line asks for: the back buffer of frame N, just before its flip.
struct ScreenshotRequest {
    uint32_t Frame = 0;
    std::filesystem::path File;
};

// What the command line asks of this run.
struct LaunchOptions {
    std::optional<uint64_t> Seed; // --seed N: a reproducible run
    bool ShowHelp = false;
    bool ShowVersion = false;
    bool Headless = false;          // --headless: no window, no audio device
    bool CheckInvariants = false;   // --check-invariants: end with a message when the world breaks
    bool VirtualClock = false;      // --virtual-clock: each frame lasts exactly its minimum
    bool Windowed = false;          // --windowed
    int Scale = 1;                  // --scale N: an N-times window
    std::optional<uint32_t> Frames; // --frames N: end after frame N
    std::optional<std::filesystem::path> InputScript;   // --input FILE
    std::vector<ScreenshotRequest> Screenshots;         // --screenshot N:FILE.png
    std::optional<std::pair<int, int>> Battle;          // --battle ARC:LEVEL
    std::optional<std::pair<int, int>> ElementScreen;   // --elements ARC:LEVEL
    std::optional<std::filesystem::path> TraceOpponent; // --trace-opponent FILE
    std::optional<std::filesystem::path> Replay;        // --replay FILE
    std::optional<std::filesystem::path> Record;        // --record FILE
    bool Verify = false;                                // --verify: check a replay's checksums
    bool Stats = false;                                 // --stats: print a replay's statistics
};

// Parses the arguments after the program name into `parsed`. Returns why when an argument is
// not understood; `parsed` is then left as it was.
std::optional<std::string> ParseLaunchOptions(const std::vector<std::string>& args,
                                              LaunchOptions& parsed);

// The --help text, from the option table (shell/option_table.h).
std::string LaunchHelp();
// The --version text: the program's name and version.
std::string LaunchVersion();

// The number of levels of campaign arc `arc` (1 the opening arc, 2 and 3 the final arcs), or
// 0 for a number that names no arc.
int LevelsInArc(int arc);
// "arc N (NAME): levels 1 to M" for an arc that LevelsInArc counts.
std::string ArcLevels(int arc);

} // namespace zelk
