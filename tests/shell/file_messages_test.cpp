// What the player is told about a settings file or a save that cannot be used: the file, what
// is wrong with it and what to do, once, and never a hang on a file that is no regular file.
#include "pack/pack_files.h"
#include "shell/save_slot.h"
#include "shell/settings.h"
#include "temp_dir.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace zelk;
namespace fs = std::filesystem;

namespace {

class FileMessagesTest : public TempDirTest {
  protected:
    // Loads through a PackFiles made for this call on the test's directory, after the case has put
    // its broken save there.
    std::optional<std::string> LoadSave() {
        PackFiles files(dir_);
        return LoadGameData(*f, files);
    }
    // Opening a pipe for reading waits until someone opens it for writing, and nobody does here. A
    // reader that opens the file before looking at its type would therefore hang the test instead
    // of failing it.
    fs::path Fifo(const std::string& name) {
        fs::path p = dir_ / name;
        // Names such as "Saves/save001.sav" need their folder first, because mkfifo does not
        // create it.
        fs::create_directories(p.parent_path());
        EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
        return p;
    }
    std::unique_ptr<Form1> f = std::make_unique<Form1>();
};

// Counts occurrences that do not overlap, going on behind each one found. The part must not be
// empty: the position would then advance by 0 and the loop would never end.
size_t Occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size())
        ++n;
    return n;
}

TEST_F(FileMessagesTest, EachSaysTheFileWhatIsWrongAndWhatToDo) {
    // A complete settings text, a heading and five values, so that the oversized file made from it
    // has nothing wrong at its start and is refused for its length.
    const std::string ini = "\"//ZELK Startup Information\"\r\n1\r\n0\r\n0\r\n0\r\n0\r\n";
    struct {
        const char* name;
        std::function<std::optional<std::string>()> tell;
        std::vector<std::string> says;
        std::vector<std::string> saysNot;
    } cases[] = {
        {"a player's own settings copy cut short",
         [&] { return ReadSettings(*f, Write("zelk.ini", "\"h\"\r\n1\r\n"), true); },
         {"zelk.ini ends after line 2", "Delete " + (dir_ / "zelk.ini").string(), "copies",
          "installation's default"},
         {"Reinstall"}},
        {"the installation's settings cut short",
         [&] { return ReadSettings(*f, Write("zelk.ini", "\"h\"\r\n1\r\n")); },
         {"zelk.ini ends after line 2", "Reinstall or rebuild"},
         {"Delete"}},
        {"a directory in place of the settings",
         [&] {
             fs::create_directory(dir_ / "zelk.ini");
             return ReadSettings(*f, dir_ / "zelk.ini");
         },
         {(dir_ / "zelk.ini").string(), "it is a directory"},
         {"ends after line 0"}},
        {"a named pipe in place of the cinematics settings",
         [&] { return ReadCinematicsSetting(*f, Fifo("cinematics.ini")); },
         {"cinematics.ini", "it is a named pipe"},
         {}},
        {"settings far larger than any",
         [&] { return ReadSettings(*f, Write("zelk.ini", ini + std::string(100000, '0'))); },
         {"zelk.ini", "at most 64 KB"},
         {}},
        {"a directory in place of the save",
         [&] {
             // A directory can be opened on Linux but not read, so without a check of the type it
             // could pass for an empty save.
             fs::create_directories(dir_ / "Saves" / "save001.sav");
             return LoadSave();
         },
         {"The saved game cannot be loaded", "save001.sav cannot be read: it is a directory"},
         {"ends after line"}},
        {"a named pipe in place of the save",
         [&] {
             Fifo("Saves/save001.sav");
             return LoadSave();
         },
         {"save001.sav cannot be read: it is a named pipe"},
         {}},
        {"a save far larger than any",
         [&] {
             // 2 << 20 is 2,097,152 bytes, twice the limit of 1 MB that the message names.
             Write("Saves/save001.sav", std::string(2 << 20, '1'));
             return LoadSave();
         },
         {"save001.sav cannot be read", "at most 1 MB"},
         {}},
        {"a save that cannot be written",
         [&] {
             // A regular file takes the folder's name, so the save directory cannot be created.
             Write("Saves", "a file where the folder should be");
             return SaveGameData(*f, dir_);
         },
         {"The game was not saved: cannot create the save directory"},
         {}},
        {"a save that cannot replace the old one",
         [&] {
             // The old save's name belongs to a directory with something in it, which a file
             // cannot be renamed over. The folder itself is fine, so the failure comes only at the
             // last step, the replacing.
             fs::create_directories(dir_ / "Saves" / "save001.sav" / "keep");
             return SaveGameData(*f, dir_);
         },
         {"The game was not saved: cannot replace", "save001.sav"},
         {}},
    };
    for (auto& c : cases) {
        // The cases share one directory, and a pipe or folder left under one of these names would
        // get in the way of the next case. remove_all accepts a name that does not exist.
        fs::remove_all(dir_ / "zelk.ini");
        fs::remove_all(dir_ / "cinematics.ini");
        fs::remove_all(dir_ / "Saves");
        auto told = c.tell();
        // Has to be an ASSERT, since the checks below read the text through told.
        ASSERT_TRUE(told) << c.name;
        for (const std::string& part : c.says)
            EXPECT_NE(told->find(part), std::string::npos) << c.name << ": " << *told;
        // A right phrase is not enough: the message must also be free of what applies to another
        // kind of failure.
        for (const std::string& part : c.saysNot)
            EXPECT_EQ(told->find(part), std::string::npos) << c.name << ": " << *told;
        // Every sentence is said once: no prefix twice.
        for (const char* start :
             {"The game was not saved", "The saved game cannot be loaded", "The settings file"})
            EXPECT_LE(Occurrences(*told, start), 1u) << c.name << ": " << *told;
    }
}

TEST_F(FileMessagesTest, SettingsWithLineFeedsAloneReadAsWithCarriageReturns) {
    for (const char* ending : {"\n", "\r", "\r\n"}) {
        std::string text;
        // The values alternate, so one that is skipped or read twice shifts the rest and turns up
        // as a wrong flag. That would happen if "\r\n" counted as two line ends, with an empty
        // line between the values.
        for (const char* line : {"\"//ZELK Startup Information\"", "1", "0", "1", "0", "1"})
            text += std::string(line) + ending;
        // A new Form1 for each ending, so that flags read correctly in one round cannot hide a
        // failure in the next.
        auto g = std::make_unique<Form1>();
        ASSERT_EQ(ReadSettings(*g, Write("zelk.ini", text)), std::nullopt) << ending;
        EXPECT_TRUE(g->OptIndicatorAlpha);
        EXPECT_FALSE(g->OptExplosionAlpha);
        EXPECT_TRUE(g->OptElementAlpha);
        EXPECT_FALSE(g->OptCursorAlpha);
        EXPECT_TRUE(g->OptCitadelGlow);
    }
}

} // namespace
