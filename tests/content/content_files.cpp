/*
 * Reads the campaign's content for the checks, from the installed pack or from the converted
 * files, depending on the build. The campaign table gives the file names, the names lead to the
 * entries' text, and the script reader cuts such a text into blocks. Unreadable files come back as
 * empty text or no lines, so callers must check for emptiness themselves.
 */
#include "content_files.h"

#include "platform/whole_file.h"
#include "shell/campaign.h"
#include "world/text_lines.h"
#include "world/text_values.h"
#if ZELK_CONTENT_FROM_PACK
#include "pack/power_packer.h"
#endif

#include <fstream>
#include <sstream>

namespace zelk::content {

std::string ReadText(const fs::path& path) {
    auto text = ReadWholeFile(path);
    return text ? *text : std::string();
}

std::string Entry(const std::string& name) {
#if ZELK_CONTENT_FROM_PACK
    PowerPacker packer;
    fs::path file = packer.LoadFromPack(fs::path(ZELK_GAME_DIR) / "leveldata.PCK", name);
    return ReadText(file);
#else
    return ReadText(kPackedDir / name);
#endif
}

std::vector<std::string> SourceLines(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    // Only the LF is removed here; a CR at the end of a line would stay in the string.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<LevelEntry> Campaign() {
    std::vector<LevelEntry> entries;
    for (const std::string& line : SourceLines(kSourceDir / "levels" / "campaign.txt")) {
        std::vector<std::string> f;
        std::stringstream in(line);
        for (std::string field; std::getline(in, field, '|');)
            f.push_back(field);
        // Lines without exactly seven fields are skipped silently, blank ones included. A line
        // ending in '|' yields no field after it, so an empty last field also drops the line.
        if (f.size() != 7) continue;
        entries.push_back({std::stoi(f[0]), std::stoi(f[1]), f[2], f[3], f[4], f[5], f[6]});
    }
    return entries;
}

std::string Name(const LevelEntry& e) {
    return "arc " + std::to_string(e.Arc) + " level " + std::to_string(e.Level) + " (" +
           e.LevelFile + ")";
}

void PrintTo(const LevelEntry& e, std::ostream* os) {
    *os << Name(e);
}

std::vector<std::string> PackedEntryNames() {
    std::vector<std::string> names;
    for (const LevelEntry& e : Campaign())
        for (const std::string& name : {e.LevelFile, e.UnitFile, e.Messages})
            names.push_back(name);
    names.push_back(std::string(kGoodEpilogueFile));
    names.push_back(std::string(kEvilEpilogueFile));
    return names;
}

// For example the entries 1, 2, "a", "b", 15, 1, "c" give step 1 with two lines and step 15 with
// one. Blocks completed before a layout error are still returned.
std::vector<Block> ReadScript(const std::string& text, std::string& problem) {
    std::vector<std::string> entries = SplitLines(text);
    std::vector<Block> blocks;
    size_t at = 0;
    while (at < entries.size()) {
        Block b;
        b.Step = static_cast<int>(NumericValue(entries[at]));
        if (at + 1 >= entries.size()) {
            problem = "a step without a line count at entry " + std::to_string(at + 1);
            break;
        }
        int n = static_cast<int>(NumericValue(entries[at + 1]));
        // The range check on the count comes first, so a negative or huge number never reaches the
        // iterator arithmetic below.
        if (n < 1 || n > 4 || at + 2 + n > entries.size()) {
            problem = "a bad line count at entry " + std::to_string(at + 2);
            break;
        }
        b.Lines.assign(entries.begin() + at + 2, entries.begin() + at + 2 + n);
        blocks.push_back(b);
        at += 2 + n;
    }
    if (entries.size() > 150) problem = "more than 150 entries";
    return blocks;
}

} // namespace zelk::content
