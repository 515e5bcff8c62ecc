/*
 * Writes small settings files into a fresh directory and checks what ReadSettings, WriteSettings
 * and ReadCinematicsSetting make of them. All three return an empty optional on success and an
 * error text otherwise. Values set through SetOption are saved from one Form1 and read into
 * another to close the circle.
 */
#include "platform/whole_file.h"
#include "shell/settings.h"
#include "temp_dir.h"
#include "world/text_lines.h"

#include <gtest/gtest.h>

using namespace zelk;

namespace {

class SettingsTest : public TempDirTest {
  protected:
    std::unique_ptr<Form1> f = std::make_unique<Form1>();
};

// Header, the line under test and four zeros: six lines, so the read succeeds and only option 0
// can come out on.
std::string IniWith(const std::string& line2) {
    return "\"//ZELK Startup Information\"\r\n" + line2 + "\r\n0\r\n0\r\n0\r\n0\r\n";
}

TEST_F(SettingsTest, OnlyAValueOfExactlyOneSwitchesAnOptionOn) {
    // "1x" is on but "1 0" is off, so a reader that merely stops at the first non-digit would fail
    // here.
    struct {
        const char* line;
        bool on;
    } cases[] = {{"1", true},     {" 1", true},  {"1.0", true},  {"1x", true},
                 {"2", false},    {"10", false}, {"1 0", false}, {"-1", false},
                 {"true", false}, {"", false},   {"0", false}};
    for (auto c : cases) {
        Form1& form = *f;
        // Cleared for each case, so an on case cannot pass on what the previous one left behind.
        form.OptIndicatorAlpha = false;
        form.OptionButtons = {};
        ASSERT_EQ(ReadSettings(form, Write("zelk.ini", IniWith(c.line))), std::nullopt);
        EXPECT_EQ(form.OptIndicatorAlpha, c.on) << '"' << c.line << '"';
        EXPECT_EQ(Stored(form.OptionButtons[0]), c.on ? 1 : 0) << '"' << c.line << '"';
    }
}

TEST_F(SettingsTest, EachLineSetsItsOwnOption) {
    auto file = Write("zelk.ini", "\"//ZELK Startup Information\"\r\n0\r\n1\r\n0\r\n1\r\n1\r\n");
    ASSERT_EQ(ReadSettings(*f, file), std::nullopt);
    EXPECT_FALSE(f->OptIndicatorAlpha);
    EXPECT_TRUE(f->OptExplosionAlpha);
    EXPECT_FALSE(f->OptElementAlpha);
    EXPECT_TRUE(f->OptCursorAlpha);
    EXPECT_TRUE(f->OptCitadelGlow);
    using enum ButtonLook;
    // The sixth look has no line in the file and must stay Normal.
    EXPECT_EQ(f->OptionButtons, (std::array<ButtonLook, 6>{Normal, Highlighted, Normal, Highlighted,
                                                           Highlighted, Normal}));
}

TEST_F(SettingsTest, AWrittenFileReadsBackTheSame) {
    // Bit i of the mask is option i: mask 5 turns on options 0 and 2, and 32 passes cover all
    // combinations.
    for (int mask = 0; mask < 32; ++mask) {
        Form1& writer = *f;
        for (int i = 0; i < 5; ++i)
            SetOption(writer, i, (mask >> i) & 1);
        auto file = dir_ / "zelk.ini";
        ASSERT_EQ(WriteSettings(writer, file), std::nullopt);
        auto reader = std::make_unique<Form1>();
        ASSERT_EQ(ReadSettings(*reader, file), std::nullopt);
        EXPECT_EQ(reader->OptionButtons, writer.OptionButtons) << mask;
        EXPECT_EQ(reader->OptCitadelGlow, writer.OptCitadelGlow) << mask;
    }
    // The last mask, 31, left all five options on, so switching off option 1 gives 1, 0, 1, 1, 1.
    SetOption(*f, 0, true);
    SetOption(*f, 1, false);
    ASSERT_EQ(WriteSettings(*f, dir_ / "zelk.ini"), std::nullopt);
    EXPECT_EQ(*ReadWholeFile(dir_ / "zelk.ini"),
              "\"//ZELK Startup Information\"\r\n1\r\n0\r\n1\r\n1\r\n1\r\n");
}

TEST_F(SettingsTest, MissingOrShortFilesAreReportedByName) {
    auto missing = ReadSettings(*f, dir_ / "zelk.ini");
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->find((dir_ / "zelk.ini").string()), std::string::npos);

    // A header and four values are one line short of the six needed.
    auto shortFile = Write("zelk.ini", "\"header\"\r\n1\r\n1\r\n1\r\n1\r\n"); // 5 lines
    auto error = ReadSettings(*f, shortFile);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("ends after line 5"), std::string::npos) << *error;

    auto cinema = ReadCinematicsSetting(*f, Write("cinematics.ini", "\"header\"\r\n"));
    ASSERT_TRUE(cinema);
    EXPECT_NE(cinema->find("cinematics.ini"), std::string::npos);
}

TEST_F(SettingsTest, CinematicsSwitch) {
    ASSERT_EQ(ReadCinematicsSetting(*f, Write("c.ini", "x\r\n0\r\n")), std::nullopt);
    EXPECT_FALSE(f->CinematicsOn);
    ASSERT_EQ(ReadCinematicsSetting(*f, Write("c.ini", "x\r\n 1\r\n")), std::nullopt);
    EXPECT_TRUE(f->CinematicsOn);
}

TEST_F(SettingsTest, AFailedWriteIsReportedByName) {
    // A folder of that name cannot be replaced by the settings file.
    std::filesystem::create_directories(dir_ / "zelk.ini" / "keep");
    auto error = WriteSettings(*f, dir_ / "zelk.ini");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("zelk.ini"), std::string::npos) << *error;
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "zelk.ini" / "keep"));
    // Only zelk.ini itself may be there; a temporary file left by the failed write would make it
    // 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1); // no leftovers
}

} // namespace
