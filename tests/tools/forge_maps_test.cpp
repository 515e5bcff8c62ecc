// The battle maps and minimaps the forge draws: every level's map picture under the name its
// level file gives, as a 1500 x 1500 JPEG, and the twenty 100 x 100 minimaps; and a clear
// failure naming the file when level data is missing or cut short.
#include "../shell/temp_dir.h"
#include "core/lower_case.h"
#include "packed_picture.h"
#include "platform/whole_file.h"
#include "world/campaign_levels.h"
#include "world/text_lines.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kContent = fs::path(ZELK_SOURCE_DIR) / "content";

// A content file by name, wherever it lies under the content directory, in any letter case.
fs::path FindContent(const std::string& name) {
    std::error_code ec;
    if (!fs::is_directory(kContent, ec)) return {};
    std::vector<fs::path> found;
    for (auto& e : fs::recursive_directory_iterator(kContent, ec))
        if (e.is_regular_file() &&
            zelk::LowerCase(e.path().filename().string()) == zelk::LowerCase(name))
            found.push_back(e.path());
    std::sort(found.begin(), found.end());
    return found.empty() ? fs::path() : found.front();
}

bool HaveContent() {
    return !FindContent(zelk::CampaignLevels()[0].LevelFile).empty();
}

// Width and height from a JPEG's start-of-frame segment; nullopt when it is no JPEG.
std::optional<std::pair<int, int>> JpegSize(const std::vector<uint8_t>& b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    size_t i = 2;
    while (i + 9 < b.size()) {
        if (b[i] != 0xFF) return std::nullopt;
        uint8_t marker = b[i + 1];
        size_t len = (b[i + 2] << 8) | b[i + 3];
        bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) return std::make_pair((b[i + 7] << 8) | b[i + 8], (b[i + 5] << 8) | b[i + 6]);
        i += 2 + len;
    }
    return std::nullopt;
}

std::string MapFileOf(const fs::path& levelFile) {
    auto text = zelk::ReadWholeFile(levelFile);
    if (!text) return {};
    // Line 2, whether the lines end in CR LF or in LF alone.
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text->size(); ++i) {
        char c = (*text)[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text->size() && (*text)[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (lines.size() < 2) return {};
    std::string name = lines[1];
    size_t a = name.find_first_not_of(" \t"), z = name.find_last_not_of(" \t");
    return a == std::string::npos ? std::string() : name.substr(a, z - a + 1);
}

} // namespace

TEST(ForgeMaps, EveryLevelsMapIsA1500SquareJpeg) {
    ASSERT_TRUE(HaveContent()) << "no level data under " << kContent;
    for (const zelk::CampaignLevelFiles& level : zelk::CampaignLevels()) {
        SCOPED_TRACE(level.LevelFile);
        fs::path file = FindContent(level.LevelFile);
        ASSERT_FALSE(file.empty()) << "level file missing from the content";
        std::string mapFile = MapFileOf(file);
        ASSERT_FALSE(mapFile.empty());
        auto bytes = zelk::test::ReadPackedFile("maps.pck", mapFile);
        ASSERT_TRUE(bytes) << mapFile << " not in maps.pck";
        auto size = JpegSize(*bytes);
        ASSERT_TRUE(size) << mapFile << " is not a JPEG";
        EXPECT_EQ(size->first, 1500);
        EXPECT_EQ(size->second, 1500);
    }
}

TEST(ForgeMaps, MinimapsAre100SquareBitmaps) {
    ASSERT_TRUE(HaveContent()) << "no level data under " << kContent;
    for (int i = 1; i <= 20; ++i) {
        std::string name = "minimap" + std::to_string(i) + ".bmp";
        SCOPED_TRACE(name);
        auto b = zelk::test::ReadPackedFile("interface.pck", name);
        ASSERT_TRUE(b) << "not in interface.pck";
        ASSERT_GE(b->size(), 54u);
        EXPECT_EQ((*b)[0], 'B');
        EXPECT_EQ((*b)[1], 'M');
        EXPECT_EQ(static_cast<int32_t>(zelk::test::Le32(*b, 18)), 100);
        EXPECT_EQ(static_cast<int32_t>(zelk::test::Le32(*b, 22)), 100); // positive: rows bottom-up
        EXPECT_EQ((*b)[28], 24);
        EXPECT_EQ(zelk::test::Le32(*b, 30), 0u); // uncompressed
        // A picture of the map, not a flat fill or black: its pixels vary and none is black.
        size_t data = static_cast<size_t>(zelk::test::Le32(*b, 10));
        ASSERT_GE(b->size(), data + 100 * 300);
        int lo = 255 * 3, hi = 0;
        for (int p = 0; p < 100 * 100; ++p) {
            size_t at = data + (p / 100) * 300 + (p % 100) * 3;
            int sum = (*b)[at] + (*b)[at + 1] + (*b)[at + 2];
            lo = std::min(lo, sum), hi = std::max(hi, sum);
        }
        EXPECT_GT(lo, 30);
        EXPECT_GT(hi - lo, 60);
    }
}

// The forge stops with a message naming the level data file that is missing or cut short.
TEST(ForgeMaps, BrokenLevelDataFailsNamingTheFile) {
    ASSERT_TRUE(HaveContent()) << "no level data under " << kContent;
    enum Fault { Missing, CutShort, PathAsMapName, NoLevelData, NoContentDir };
    struct Case {
        const char* file;
        Fault fault;
    };
    const Case cases[] = {
        {"REVELATIONS.txt", Missing},
        {"thesearch.txt", Missing},
        {"oblivion2.txt", CutShort},
        {"TIME.txt", PathAsMapName},
        {"EDGE OF THE STORM.txt", NoLevelData}, // a content directory without any
        {"EDGE OF THE STORM.txt", NoContentDir},
    };
    fs::path tool = fs::path(ZELK_TOOLS_DIR) / "zelkforge";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TestDir scratch("zelk-maps-" + zelk::LowerCase(c.file) + std::to_string(c.fault));
        const fs::path& dir = scratch.Path();
        fs::create_directories(dir / "levels");
        for (const zelk::CampaignLevelFiles& level : zelk::CampaignLevels())
            for (const char* name : {level.LevelFile, level.UnitFile})
                if (c.fault != NoLevelData && c.fault != NoContentDir &&
                    (zelk::LowerCase(name) != zelk::LowerCase(c.file) || c.fault != Missing))
                    fs::copy_file(FindContent(name), dir / "levels" / name);
        if (c.fault == CutShort) {
            auto text = zelk::ReadWholeFile(dir / "levels" / c.file);
            ASSERT_TRUE(text);
            std::ofstream(dir / "levels" / c.file, std::ios::trunc) << text->substr(0, 40);
        } else if (c.fault == PathAsMapName) {
            // A map name that would write outside the pack's folder.
            std::ofstream(dir / "levels" / c.file, std::ios::trunc) << "TIME\r\n../../x.jpg\r\n";
        }
        if (c.fault == NoContentDir) fs::remove_all(dir / "levels");
        std::string log = (dir / "log.txt").string();
        // Built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + string.
        std::string command;
        for (const std::string& part :
             {std::string("'"), tool.string(), std::string("' --content '"),
              (dir / "levels").string(), std::string("' --out '"), (dir / "out").string(),
              std::string("' --only maps 2>'"), log, std::string("'")})
            command.append(part);
        int status = std::system(command.c_str());
        EXPECT_NE(status, 0);
        auto message = zelk::ReadWholeFile(log);
        ASSERT_TRUE(message);
        EXPECT_NE(message->find(c.file), std::string::npos) << *message;
        EXPECT_FALSE(fs::exists(dir / "out" / "maps.pck")) << "nothing is written on failure";
    }
}
