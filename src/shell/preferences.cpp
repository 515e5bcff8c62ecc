/*
 * Reads, checks and writes the player's preferences as a text of key = value lines. What is known
 * about a key stands in one row of kKeys: ParsePreferences looks each line up there and
 * FormatPreferences writes the rows out, so that both directions stay in step. LoadPreferences and
 * WritePreferences add the file access around them. Bad input does not stop a load: it becomes a
 * message in Problems beside usable preferences. The speed functions at the end translate between
 * a speed, its place in kGameSpeeds and its frame length.
 */
#include "shell/preferences.h"

#include "platform/file_replace.h"
#include "platform/whole_file.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace zelk {

namespace {

constexpr const char* kHeader =
    "# zelk preferences. The game writes this file when a preference changes; you may edit\n"
    "# it while the game is not running. Lines are \"key = value\"; lines starting with # are\n"
    "# comments. A key the game does not know is kept as it is; a bad value is reported and\n"
    "# the default used instead. The settings of zelk.ini stay in zelk.ini.\n";

std::string_view Trim(std::string_view s) {
    // The '\r' lets a file with CRLF line ends be read, since the parser splits at '\n' alone.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Accepts a number only when it is the whole text: "75%", "+5", an empty text and a number too
// large for int give nullopt. "-5" is read as a number, so callers must check the range
// themselves.
std::optional<int> WholeNumber(std::string_view s) {
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return value;
}

// One known key: how its value is read (nullopt for a bad one, with the expected form in
// `expected`) and written.
struct Key {
    const char* Name;
    const char* Comment;
    const char* Expected;
    // Stores the value and returns true, or returns false for a bad one. It must accept the text
    // that Write makes, because a default is put back by reading what Write gives for it.
    bool (*Read)(Preferences&, std::string_view);
    std::string (*Write)(const Preferences&);
};

bool ReadVolume(int& target, std::string_view value) {
    auto n = WholeNumber(value);
    if (!n || *n < 0 || *n > 100) return false;
    target = *n;
    return true;
}

// The order here is the order in the written file. The lambdas capture nothing, so they convert to
// the plain function pointers of Key; a new preference needs a row here to be read and saved.
const Key kKeys[] = {
    {"game_speed",
     "# The speed of a battle in percent: 50, 75, 100, 150 or 200 (frames of 120, 80, 60, 40\n"
     "# and 30 ms; the rules of a frame are the same at every speed). + and - change it in a\n"
     "# battle and the last choice is kept here. 100 is the original speed.",
     "50, 75, 100, 150 or 200",
     [](Preferences& p, std::string_view v) {
         auto n = WholeNumber(v);
         // Only listed speeds pass: 120 is refused here, though SpeedIndex would take it as the
         // normal speed.
         if (!n || std::find(kGameSpeeds.begin(), kGameSpeeds.end(), *n) == kGameSpeeds.end())
             return false;
         p.GameSpeed = *n;
         return true;
     },
     [](const Preferences& p) { return std::to_string(p.GameSpeed); }},
    {"music_volume", "# The music's volume, 0 (silent) to 100 (full, the original).",
     "a whole number from 0 to 100",
     [](Preferences& p, std::string_view v) { return ReadVolume(p.MusicVolume, v); },
     [](const Preferences& p) { return std::to_string(p.MusicVolume); }},
    {"effects_volume", "# The sound effects' volume, 0 (silent) to 100 (full, the original).",
     "a whole number from 0 to 100",
     [](Preferences& p, std::string_view v) { return ReadVolume(p.EffectsVolume, v); },
     [](const Preferences& p) { return std::to_string(p.EffectsVolume); }},
    {"mana_readout",
     "# on: the mana and its cap are written as numbers beside the mana meter; off: the panel\n"
     "# shows the meter alone, as the original did.",
     "on or off",
     [](Preferences& p, std::string_view v) {
         // The comparison is exact, so "On" or "yes" counts as a bad value.
         if (v != "on" && v != "off") return false;
         p.ManaReadout = v == "on";
         return true;
     },
     [](const Preferences& p) { return std::string(p.ManaReadout ? "on" : "off"); }},
    {"replays_kept",
     "# How many recorded games the Replays folder keeps, 1 to 1000: when a battle starts and\n"
     "# its replay is made, the oldest ones beyond this number are removed.",
     "a whole number from 1 to 1000",
     [](Preferences& p, std::string_view v) {
         auto n = WholeNumber(v);
         if (!n || *n < 1 || *n > 1000) return false;
         p.ReplaysKept = *n;
         return true;
     },
     [](const Preferences& p) { return std::to_string(p.ReplaysKept); }},
    {"drawn_cursor",
     "# off: the desktop shows the game's pointer over the window and moves it at its own\n"
     "# rate; on: the game draws the pointer into each of its pictures, as the original did,\n"
     "# so that screen captures and screenshots show it (it then moves with the frames, 17\n"
     "# times a second). Without a window, or while an input script plays, it is drawn.",
     "on or off",
     [](Preferences& p, std::string_view v) {
         if (v != "on" && v != "off") return false;
         p.DrawnCursor = v == "on";
         return true;
     },
     [](const Preferences& p) { return std::string(p.DrawnCursor ? "on" : "off"); }},
    {"window_scaling",
     "# How the 800 x 600 picture fills a larger window or screen, between black bars:\n"
     "# smooth: as large as fits, at any scale;\n"
     "# whole: the largest whole multiple that fits, with sharp pixels and wider bars. A\n"
     "# window smaller than 800 x 600 shows the picture reduced to fit either way.",
     "smooth or whole",
     [](Preferences& p, std::string_view v) {
         if (v != "smooth" && v != "whole") return false;
         p.WholeMultiples = v == "whole";
         return true;
     },
     [](const Preferences& p) { return std::string(p.WholeMultiples ? "whole" : "smooth"); }},
    {"difficulty",
     "# easy, normal or hard: the computer's mana rate, starting mana and element stocks are\n"
     "# 50%, 100% or 130% of each level's own (the rules stay the same). normal is the original\n"
     "# game. A change applies from the next level loaded; a saved game keeps its numbers.",
     "easy, normal or hard",
     [](Preferences& p, std::string_view v) {
         auto d = DifficultyByName(v);
         if (!d) return false;
         p.Difficulty = *d;
         return true;
     },
     [](const Preferences& p) { return std::string(NumbersOf(p.Difficulty).Name); }},
};

} // namespace

// Goes through the text line by line; when a key occurs twice, the later line counts. Blank and
// comment lines are skipped and not kept, so a player's own comments are gone once the file is
// written again.
PreferencesRead ParsePreferences(std::string_view text, const std::string& fileName) {
    PreferencesRead result;
    const Preferences defaults;
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // Without a final '\n' find gives npos; the rest is then the last line, and the emptied
        // text ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before anything is skipped, so the number in a message is the line an editor
        // shows.
        ++number;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        const std::string where = fileName + " line " + std::to_string(number);
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            result.Problems.push_back(where + ": \"" + std::string(line) +
                                      "\" is not of the form key = value; it is ignored.");
            continue;
        }
        const std::string_view name = Trim(line.substr(0, eq));
        // Only the first '=' divides the line, so a value may itself contain one.
        const std::string_view value = Trim(line.substr(eq + 1));
        const Key* key = nullptr;
        for (const Key& k : kKeys)
            if (name == k.Name) key = &k;
        if (!key) {
            result.Prefs.KeptLines.emplace_back(line);
            continue;
        }
        // The reader works on a copy, so that only an accepted value reaches the result.
        Preferences read = result.Prefs;
        if (key->Read(read, value)) {
            result.Prefs = read;
            continue;
        }
        // The default replaces even a good value from an earlier line: "music_volume = 40"
        // followed by "music_volume = 400" ends as 100, with one problem reported.
        Preferences fallback = result.Prefs;
        key->Read(fallback, key->Write(defaults));
        result.Prefs = fallback;
        result.Problems.push_back(where + ": " + key->Name + " = " + std::string(value) +
                                  " is not " + key->Expected + "; the default " +
                                  key->Write(defaults) + " is used.");
    }
    return result;
}

std::string FormatPreferences(const Preferences& prefs) {
    std::string text = kHeader;
    for (const Key& k : kKeys)
        text += std::string("\n") + k.Comment + "\n" + k.Name + " = " + k.Write(prefs) + "\n";
    if (!prefs.KeptLines.empty()) {
        text += "\n# Keys this version of zelk does not know, kept as they were.\n";
        for (const std::string& line : prefs.KeptLines)
            text += line + "\n";
    }
    return text;
}

PreferencesRead LoadPreferences(const std::filesystem::path& file) {
    std::error_code ec;
    // Only a file known to be missing is created. When the check itself fails, ec is set and the
    // file is read instead, so that one which may be there is not overwritten with defaults.
    if (!std::filesystem::exists(file, ec) && !ec) {
        PreferencesRead created;
        if (auto error = WritePreferences(created.Prefs, file))
            created.Problems.push_back(*error + "; the defaults are used.");
        return created;
    }
    std::string why;
    auto text = ReadWholeFile(file, kSettingsFileLimit, why);
    if (!text) {
        PreferencesRead unread;
        unread.Problems.push_back("The preferences file " + file.string() +
                                  " cannot be read: " + why + "; the defaults are used.");
        return unread;
    }
    return ParsePreferences(*text, file.string());
}

std::optional<std::string> WritePreferences(const Preferences& prefs,
                                            const std::filesystem::path& file) {
    if (auto error = ReplaceFileContents(file, FormatPreferences(prefs)))
        return "cannot write the preferences file: " + *error;
    return std::nullopt;
}

int SpeedIndex(int speed) {
    auto it = std::find(kGameSpeeds.begin(), kGameSpeeds.end(), speed);
    // An unlisted speed such as 120 gets index 2, that of 100. kNormalSpeed must therefore stay in
    // the table, or the index would lie past its end.
    if (it == kGameSpeeds.end())
        it = std::find(kGameSpeeds.begin(), kGameSpeeds.end(), kNormalSpeed);
    return static_cast<int>(it - kGameSpeeds.begin());
}

int StepSpeed(int speed, int steps) {
    const int last = static_cast<int>(kGameSpeeds.size()) - 1;
    // From 150 (index 3) two steps up give 5, which is cut to 4, hence 200.
    return kGameSpeeds[static_cast<size_t>(std::clamp(SpeedIndex(speed) + steps, 0, last))];
}

int SpeedFrameLength(int speed) {
    // Relies on kSpeedFrameLengths keeping the order of kGameSpeeds: 75 has index 1 and so 80 ms.
    return kSpeedFrameLengths[static_cast<size_t>(SpeedIndex(speed))];
}

} // namespace zelk
