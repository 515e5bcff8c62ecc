#pragma once
// The campaign's files as the content checks read them: campaign.txt, the entries of
// "leveldata.PCK", the installed descriptions and the message scripts' blocks.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace zelk::content {

namespace fs = std::filesystem;

inline const fs::path kSourceDir = fs::path(ZELK_SOURCE_DIR) / "content";
// The files as the build converted them (CR LF), exactly what goes into "leveldata.PCK".
inline const fs::path kPackedDir = fs::path(ZELK_CONTENT_BUILD_DIR) / "leveldata";
inline const fs::path kDescriptionDir = fs::path(ZELK_GAME_DIR) / "Descriptions";

// A whole file; empty when it cannot be read.
std::string ReadText(const fs::path& path);
// The text of an entry of "leveldata.PCK": read out of the installed pack through the pack
// reader when the build packs it, else the converted file the pack is made from. Empty when
// the entry is missing.
std::string Entry(const std::string& name);
// Source lines (LF, as kept in git) of a content file.
std::vector<std::string> SourceLines(const fs::path& path);

// One line of campaign.txt: which files form which level.
struct LevelEntry {
    int Arc = 0, Level = 0;
    std::string LevelFile, UnitFile, Messages, Map, Minimap;
};
std::vector<LevelEntry> Campaign();
std::string Name(const LevelEntry& e);
void PrintTo(const LevelEntry& e, std::ostream* os);

// Every entry "leveldata.PCK" must hold, by name.
std::vector<std::string> PackedEntryNames();

// One block of a message script.
struct Block {
    int Step = 0;
    std::vector<std::string> Lines;
};
// Reads a message script as the message timeline does: step, count, lines, next block.
// `problem` says where the layout breaks, if it does.
std::vector<Block> ReadScript(const std::string& text, std::string& problem);

} // namespace zelk::content
