/*
 * Checks the preferences in both directions: ParsePreferences turns text into values and a list of
 * problems, and FormatPreferences turns values into a commented file that must read back the same.
 * The first tests run tables of texts through a loop, where a case with an empty problem must
 * report nothing and any other exactly one. Later ones put LoadPreferences and WritePreferences to
 * work on real files in a temporary directory. The last tests hold the speed steps to their table
 * and frame lengths, and the difficulty percentages in the written comment and in README to the
 * difficulty table.
 */
#include "platform/whole_file.h"
#include "shell/preferences.h"
#include "temp_dir.h"
#include "world/difficulty.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace zelk;

namespace {

// One line of a file, the preferences it gives and the problem it reports (a part of the
// message; empty when the line is good).
struct Case {
    // The whole text given to the parser; it may hold several lines, so that repeated keys and
    // neighbouring lines can be tried too.
    const char* text;
    // The values expected after reading; 100 stands wherever the text leaves a key out or gives it
    // a bad value.
    int speed, music, effects;
    bool readout;
    const char* problem;
};

TEST(PreferencesReader, GoodBadAndMissingValues) {
    const Case cases[] = {
        // Missing keys and an empty file: the defaults, no complaint.
        {"", 100, 100, 100, true, ""},
        {"# only a comment\n\n", 100, 100, 100, true, ""},
        // Good values, with blanks and carriage returns as an editor may leave them.
        {"game_speed = 200\n", 200, 100, 100, true, ""},
        {"game_speed=50\r\n", 50, 100, 100, true, ""},
        {"  game_speed   =   75  \n", 75, 100, 100, true, ""},
        {"game_speed = 150\nmusic_volume = 0\neffects_volume = 37\nmana_readout = off\n", 150, 0,
         37, false, ""},
        {"music_volume = 100\neffects_volume = 0\n", 100, 100, 0, true, ""},
        // Bad values: named with their line and replaced by the default.
        {"game_speed = 120\n", 100, 100, 100, true, "line 1: game_speed = 120"},
        {"game_speed = fast\n", 100, 100, 100, true, "game_speed = fast is not 50, 75"},
        {"game_speed = 200\ngame_speed = 2x\n", 100, 100, 100, true, "line 2: game_speed = 2x"},
        {"music_volume = 101\n", 100, 100, 100, true, "music_volume = 101"},
        {"music_volume = -1\n", 100, 100, 100, true, "music_volume = -1"},
        {"effects_volume = 50%\n", 100, 100, 100, true, "effects_volume = 50%"},
        {"effects_volume =\n", 100, 100, 100, true, "effects_volume =  is not"},
        {"music_volume = 99999999999\n", 100, 100, 100, true, "music_volume = 99999999999"},
        {"mana_readout = yes\n", 100, 100, 100, true, "mana_readout = yes is not on or off"},
        {"mana_readout = off\nmana_readout = 0\n", 100, 100, 100, true, "mana_readout = 0"},
        // A line that is not key = value.
        {"game_speed 200\n", 100, 100, 100, true, "\"game_speed 200\" is not of the form"},
        // A bad line does not spoil the good ones around it.
        {"music_volume = 20\ngame_speed = 0\neffects_volume = 30\n", 100, 20, 30, true,
         "line 2: game_speed = 0"},
    };
    for (const Case& c : cases) {
        // The second argument is only the name that the problems start with; no file is opened
        // here.
        PreferencesRead read = ParsePreferences(c.text, "preferences.ini");
        EXPECT_EQ(read.Prefs.GameSpeed, c.speed) << c.text;
        EXPECT_EQ(read.Prefs.MusicVolume, c.music) << c.text;
        EXPECT_EQ(read.Prefs.EffectsVolume, c.effects) << c.text;
        EXPECT_EQ(read.Prefs.ManaReadout, c.readout) << c.text;
        if (*c.problem == 0) {
            // The text after << is evaluated only when the check fails, and then the list has an
            // entry, so front() is not called on an empty list.
            EXPECT_TRUE(read.Problems.empty()) << c.text << read.Problems.front();
        } else {
            // An ASSERT leaves the whole test at once, which keeps the lines below from indexing
            // an empty list.
            ASSERT_EQ(read.Problems.size(), 1u) << c.text;
            EXPECT_NE(read.Problems[0].find(c.problem), std::string::npos) << read.Problems[0];
            // Searching backwards from position 0 can match only at the very start, so this
            // demands that the problem begins with the file's name and the word line.
            EXPECT_EQ(read.Problems[0].rfind("preferences.ini line ", 0), 0u) << read.Problems[0];
        }
    }
}

// The words are matched whole and in lower case: "ON" and "whole multiples" are refused, while
// blanks around a value and a carriage return do no harm.
TEST(PreferencesReader, ThePointerAndTheWindowsScaling) {
    // One file's text, the two preferences it gives, and the problem it reports.
    const struct {
        const char* text;
        bool drawnCursor, wholeMultiples;
        const char* problem;
    } cases[] = {
        // The defaults: the desktop's pointer, the picture as large as fits.
        {"", false, false, ""},
        {"drawn_cursor = on\n", true, false, ""},
        {"drawn_cursor = off\r\n", false, false, ""},
        {"window_scaling = whole\n", false, true, ""},
        {"  window_scaling =   smooth \n", false, false, ""},
        {"drawn_cursor=on\nwindow_scaling=whole\n", true, true, ""},
        {"drawn_cursor = yes\n", false, false, "drawn_cursor = yes is not on or off"},
        {"drawn_cursor = ON\n", false, false, "drawn_cursor = ON"},
        {"drawn_cursor = on\ndrawn_cursor = 1\n", false, false, "line 2: drawn_cursor = 1"},
        {"window_scaling = 2\n", false, false, "window_scaling = 2 is not smooth or whole"},
        {"window_scaling =\n", false, false, "window_scaling =  is not"},
        {"window_scaling = whole multiples\n", false, false, "window_scaling = whole multiples"},
        // A bad line spoils only its own key.
        {"window_scaling = sharp\ndrawn_cursor = on\n", true, false, "line 1: window_scaling"},
    };
    for (const auto& c : cases) {
        PreferencesRead read = ParsePreferences(c.text, "preferences.ini");
        EXPECT_EQ(read.Prefs.DrawnCursor, c.drawnCursor) << c.text;
        EXPECT_EQ(read.Prefs.WholeMultiples, c.wholeMultiples) << c.text;
        if (*c.problem == 0) {
            EXPECT_TRUE(read.Problems.empty()) << c.text << read.Problems.front();
        } else {
            ASSERT_EQ(read.Problems.size(), 1u) << c.text;
            EXPECT_NE(read.Problems[0].find(c.problem), std::string::npos) << read.Problems[0];
        }
        // Written and read back, the same.
        PreferencesRead back = ParsePreferences(FormatPreferences(read.Prefs), "p.ini");
        // This holds for the bad cases as well: what gets written is the default that took the bad
        // value's place, so the second reading has nothing to report.
        EXPECT_TRUE(back.Problems.empty());
        EXPECT_EQ(back.Prefs, read.Prefs) << c.text;
    }
}

// Both ends of the range are allowed: 1 and 1000 are taken, while 0 and 1001 fall back to 50
// rather than to the nearest end.
TEST(PreferencesReader, HowManyReplaysAreKept) {
    const struct {
        const char* text;
        int kept;
        const char* problem;
    } cases[] = {
        {"", 50, ""},
        {"replays_kept = 1\n", 1, ""},
        {"replays_kept = 1000\n", 1000, ""},
        {"replays_kept = 0\n", 50, "replays_kept = 0 is not a whole number from 1 to 1000"},
        {"replays_kept = 1001\n", 50, "replays_kept = 1001"},
        {"replays_kept = all\n", 50, "replays_kept = all"},
    };
    for (const auto& c : cases) {
        PreferencesRead read = ParsePreferences(c.text, "preferences.ini");
        EXPECT_EQ(read.Prefs.ReplaysKept, c.kept) << c.text;
        if (*c.problem == 0) {
            EXPECT_TRUE(read.Problems.empty()) << c.text;
        } else {
            ASSERT_EQ(read.Problems.size(), 1u) << c.text;
            EXPECT_NE(read.Problems[0].find(c.problem), std::string::npos) << read.Problems[0];
        }
    }
}

TEST(PreferencesReader, DifficultyGoodAndBadValues) {
    const struct {
        const char* text;
        DifficultyLevel difficulty;
        const char* problem;
    } cases[] = {
        {"", DifficultyLevel::Normal, ""},
        {"difficulty = easy\n", DifficultyLevel::Easy, ""},
        {"difficulty = normal\n", DifficultyLevel::Normal, ""},
        {"  difficulty=hard\r\n", DifficultyLevel::Hard, ""},
        {"difficulty = Hard\n", DifficultyLevel::Normal, "difficulty = Hard is not easy, normal"},
        {"difficulty = 2\n", DifficultyLevel::Normal, "line 1: difficulty = 2"},
        {"difficulty =\n", DifficultyLevel::Normal, "difficulty =  is not"},
        // A bad value later in the file puts back the default, as for every key.
        {"difficulty = easy\ndifficulty = insane\n", DifficultyLevel::Normal,
         "line 2: difficulty = insane"},
    };
    for (const auto& c : cases) {
        PreferencesRead read = ParsePreferences(c.text, "preferences.ini");
        EXPECT_EQ(read.Prefs.Difficulty, c.difficulty) << c.text;
        if (*c.problem == 0) {
            EXPECT_TRUE(read.Problems.empty()) << c.text;
        } else {
            ASSERT_EQ(read.Problems.size(), 1u) << c.text;
            EXPECT_NE(read.Problems[0].find(c.problem), std::string::npos) << read.Problems[0];
            // The problem must also tell the player which value is now in force, not only what was
            // wrong.
            EXPECT_NE(read.Problems[0].find("the default normal is used"), std::string::npos)
                << read.Problems[0];
        }
    }
}

// A key the parser does not know is no problem. Its line is kept without the outer blanks, in file
// order, and game_speed is not among the kept lines because it has a field of its own.
TEST(PreferencesReader, UnknownKeysAreKeptAndWrittenBack) {
    PreferencesRead read = ParsePreferences(
        "cursor_size = 2\ngame_speed = 150\n  window_mode = borderless  \n", "p.ini");
    EXPECT_TRUE(read.Problems.empty());
    EXPECT_EQ(read.Prefs.KeptLines,
              (std::vector<std::string>{"cursor_size = 2", "window_mode = borderless"}));
    const std::string text = FormatPreferences(read.Prefs);
    // The line breaks on both sides prove that the kept line stands alone and has not been turned
    // into a comment.
    EXPECT_NE(text.find("\ncursor_size = 2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nwindow_mode = borderless\n"), std::string::npos) << text;
    EXPECT_EQ(ParsePreferences(text, "p.ini").Prefs, read.Prefs);
}

TEST(PreferencesReader, EveryWrittenFileReadsBackTheSameAndDocumentsEachKey) {
    for (int speed : kGameSpeeds)
        for (int volume : {0, 1, 50, 100})
            for (bool readout : {false, true})
                for (const DifficultyNumbers& level : kDifficultyTable) {
                    Preferences p;
                    p.Difficulty = level.Level;
                    p.GameSpeed = speed;
                    p.MusicVolume = volume;
                    // The two volumes differ except at 50 (0 and 100, 1 and 99, 100 and 0), so
                    // mixing up the two keys would show.
                    p.EffectsVolume = 100 - volume;
                    p.ManaReadout = readout;
                    const std::string text = FormatPreferences(p);
                    PreferencesRead back = ParsePreferences(text, "p.ini");
                    EXPECT_TRUE(back.Problems.empty());
                    EXPECT_EQ(back.Prefs, p) << text;
                }
    const std::string text = FormatPreferences(Preferences());
    for (const char* key : {"game_speed", "music_volume", "effects_volume", "mana_readout",
                            "drawn_cursor", "window_scaling", "replays_kept", "difficulty"}) {
        // The leading line break finds the key only at the start of a line, so a mention of it
        // inside a comment does not count.
        const size_t at = text.find(std::string("\n") + key + " = ");
        ASSERT_NE(at, std::string::npos) << key;
        // Here at is the line break that ends the line above. The search from at - 1 finds the
        // break before that line, and one further is its first character. If there is no earlier
        // break, npos + 1 wraps to 0, the start of the text.
        EXPECT_EQ(text[text.rfind('\n', at - 1) + 1], '#') << key << ": no comment above it";
    }
}

// Gives the tests that need real files a suite name of their own; dir_ and Write come from
// TempDirTest.
class PreferencesFile : public TempDirTest {};

TEST_F(PreferencesFile, AMissingFileIsCreatedWithTheDefaults) {
    const auto file = dir_ / kPreferencesFile;
    PreferencesRead read = LoadPreferences(file);
    EXPECT_TRUE(read.Problems.empty());
    EXPECT_EQ(read.Prefs, Preferences());
    // Nothing else in this test writes the file, so LoadPreferences itself must have created it.
    EXPECT_EQ(ReadWholeFile(file), FormatPreferences(Preferences()));
}

TEST_F(PreferencesFile, AWriteReplacesTheFileAndAFailedOneSaysWhy) {
    const auto file = Write(kPreferencesFile, "game_speed = 50\nold_key = 1\n");
    PreferencesRead read = LoadPreferences(file);
    read.Prefs.GameSpeed = 200;
    // nullopt means the write succeeded; otherwise the result holds the error's text.
    ASSERT_EQ(WritePreferences(read.Prefs, file), std::nullopt);
    EXPECT_EQ(LoadPreferences(file).Prefs, read.Prefs);
    // The unknown line has to survive the whole round of loading, changing a value and writing.
    EXPECT_EQ(LoadPreferences(file).Prefs.KeptLines, std::vector<std::string>{"old_key = 1"});

    // A folder in the file's place: it cannot be replaced, whoever runs the test.
    Write("taken/preferences.ini/inside", "x");
    auto error = WritePreferences(read.Prefs, dir_ / "taken" / kPreferencesFile);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("preferences"), std::string::npos) << *error;
    // A folder under the file's name counts as a problem, unlike a missing file, which gives none.
    EXPECT_EQ(LoadPreferences(dir_ / "taken" / kPreferencesFile).Problems.size(), 1u);
}

TEST_F(PreferencesFile, AFileTooLargeForItsKindIsRefusedWithTheDefaults) {
    const auto file =
        Write(kPreferencesFile, "game_speed = 50\n" + std::string(kSettingsFileLimit, '#'));
    PreferencesRead read = LoadPreferences(file);
    ASSERT_EQ(read.Problems.size(), 1u);
    EXPECT_NE(read.Problems[0].find(file.string()), std::string::npos) << read.Problems[0];
    EXPECT_NE(read.Problems[0].find("defaults"), std::string::npos) << read.Problems[0];
    // Not even the good first line may count: the speed is the default 100, not 50.
    EXPECT_EQ(read.Prefs, Preferences());
}

// A step moves to the neighbouring entry of the table, not by a fixed amount, and stays put at
// either end: 100 goes up to 150 but down to 75.
TEST(GameSpeed, StepsStayInTheTableAndEachSpeedHasItsFrameLength) {
    EXPECT_EQ(StepSpeed(100, 1), 150);
    EXPECT_EQ(StepSpeed(150, 1), 200);
    EXPECT_EQ(StepSpeed(200, 1), 200);
    EXPECT_EQ(StepSpeed(100, -1), 75);
    EXPECT_EQ(StepSpeed(75, -1), 50);
    EXPECT_EQ(StepSpeed(50, -1), 50);
    // Runs parallel to kGameSpeeds, from 50 to 200. The loop goes by that table's size, so a speed
    // added there needs its length here.
    const int lengths[] = {120, 80, 60, 40, 30};
    for (size_t i = 0; i < kGameSpeeds.size(); ++i) {
        EXPECT_EQ(SpeedFrameLength(kGameSpeeds[i]), lengths[i]);
        // The same game time per frame at every speed: 60 ms of the normal speed.
        EXPECT_EQ(lengths[i] * kGameSpeeds[i], 60 * 100);
    }
}

} // namespace

namespace {

// The preferences file's comment and README's table both give the difficulty table's
// numbers as text; they must say what the table says.
TEST(PreferencesText, TheDifficultyPercentagesAreTheTables) {
    std::string percentages;
    for (size_t i = 0; i < kDifficultyTable.size(); ++i) {
        // The last entry is joined with "or" and the others with a comma, so three entries read
        // "A%, B% or C%", the wording the written comment must use.
        if (i > 0) percentages += i + 1 == kDifficultyTable.size() ? " or " : ", ";
        percentages += std::to_string(kDifficultyTable[i].ManaRate) + "%";
    }
    // Collects the comment lines into one string with blanks between them, so a list of
    // percentages that wraps onto the next line is still found.
    std::string comment;
    // The text kept while its lines are read: a view of the temporary would dangle.
    const std::string text = FormatPreferences(Preferences{});
    for (std::string_view rest = text; !rest.empty();) {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (line.starts_with("# ")) comment += std::string(line.substr(2)) + " ";
        // Without a further line break the view becomes empty, which ends the loop after the last
        // line.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    EXPECT_NE(comment.find(percentages), std::string::npos) << percentages;

    std::ifstream in(ZELK_SOURCE_DIR "/README.md");
    ASSERT_TRUE(in);
    std::stringstream readme;
    readme << in.rdbuf();
    for (const DifficultyNumbers& d : kDifficultyTable) {
        std::string name = d.Name;
        // The table's names are in lower case and README's rows start with a capital: 'e' - 'a' +
        // 'A' gives 'E'.
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        const size_t row = readme.str().find("\n| " + name);
        ASSERT_NE(row, std::string::npos) << name;
        // Cuts out the row without its line breaks. With the break before it at 10 and the next at
        // 40, this takes 29 characters from 11 on.
        const std::string line =
            readme.str().substr(row + 1, readme.str().find('\n', row + 1) - row - 1);
        // Each number must open a cell of the row. The order of the columns is not checked, and
        // equal percentages may be found in the same cell.
        for (int percent : {d.ManaRate, d.StartingMana, d.ForceSize})
            EXPECT_NE(line.find("| " + std::to_string(percent) + "%"), std::string::npos)
                << line << " lacks " << percent << "%";
    }
}

} // namespace
