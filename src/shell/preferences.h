#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// The player's preferences beyond "\zelk.ini": a file of their own beside it, so that
// "zelk.ini" keeps its format. Plain "key = value" lines; "#" starts a comment line.
constexpr const char* kPreferencesFile = "preferences.ini";

// The game speeds in percent of the normal speed and the frame length of each in ms. The
// rules per frame are the same at every speed: only the frame's length changes.
constexpr std::array<int, 5> kGameSpeeds = {50, 75, 100, 150, 200};
constexpr std::array<int, 5> kSpeedFrameLengths = {120, 80, 60, 40, 30};
constexpr int kNormalSpeed = 100;

struct Preferences {
    int GameSpeed = kNormalSpeed; // one of kGameSpeeds
    int MusicVolume = 100;        // 0..100
    int EffectsVolume = 100;      // 0..100
    bool ManaReadout = true;      // the player's mana and cap written beside the mana meter
    // The lines of keys this version does not know, kept as they were and written back.
    std::vector<std::string> KeptLines;

    bool operator==(const Preferences&) const = default;
};

// Preferences read from text, and what was wrong with it: one message per bad line, naming
// the file, the line and the key; a bad value is replaced by the key's default.
struct PreferencesRead {
    Preferences Prefs;
    std::vector<std::string> Problems;
};

PreferencesRead ParsePreferences(std::string_view text, const std::string& fileName);
// The file's text: each key with the comment that documents it, then the kept lines.
std::string FormatPreferences(const Preferences& prefs);

// Reads `file`; a missing file is created with the defaults. A file that cannot be read or
// created is reported in Problems and the defaults are used.
PreferencesRead LoadPreferences(const std::filesystem::path& file);
// Replaces `file` atomically; returns what went wrong, naming the file.
std::optional<std::string> WritePreferences(const Preferences& prefs,
                                            const std::filesystem::path& file);

// The index of a speed in kGameSpeeds (that of the normal speed for one not listed), the
// speed `steps` places faster (or slower, for a negative count) kept within the table, and
// the frame length of a speed.
int SpeedIndex(int speed);
int StepSpeed(int speed, int steps);
int SpeedFrameLength(int speed);

} // namespace zelk
