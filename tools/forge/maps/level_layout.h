#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace forge::maps {

// One level of the campaign, in the order the minimaps are numbered.
struct CampaignLevel {
    int arc;   // 1 opening, 2 good, 3 evil
    int level; // 1-based within the arc
    std::string levelFile;
    std::string unitFile;
};

// The twenty levels of the game's campaign tables: arc 1 levels 1-8, arc 2 levels 1-6, arc 3
// levels 1-6.
const std::vector<CampaignLevel>& Campaign();

// Something placed on the map by a unit file, as the rectangle it covers.
struct Placed {
    enum Kind { Citadel, Manastone, Element, Staging } kind;
    int side; // 1 player, 2 computer (0 for an unowned manastone)
    float x, y, w, h;
};

// What a map is drawn from: its level's place in the campaign, its picture name and the
// things that stand on it at the start.
struct LevelLayout {
    CampaignLevel level;
    int minimap; // 1..20
    std::string mapFile;
    std::vector<Placed> placed; // the two citadels first (player, computer)
};

// A level or unit file that is missing or cannot be read.
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The level and unit files found under a content directory, by lower-case file name.
class ContentFiles {
  public:
    explicit ContentFiles(const std::filesystem::path& dir);
    // The file's path, or an empty path when the content has no file of that name.
    std::filesystem::path Find(const std::string& name) const;
    const std::filesystem::path& Dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
    std::vector<std::pair<std::string, std::filesystem::path>> files_; // sorted by name
};

// Reads the layout of one campaign level; throws LayoutError naming the file on failure.
LevelLayout ReadLayout(const ContentFiles& files, const CampaignLevel& level, int minimap);
// Parses the texts of a level and a unit file (for tests and for ReadLayout).
LevelLayout ParseLayout(const CampaignLevel& level, int minimap, const std::string& levelText,
                        const std::string& unitText);

} // namespace forge::maps
