#include "level_layout.h"

#include "world/text_lines.h"
#include "world/text_values.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace forge::maps {

namespace fs = std::filesystem;

const std::vector<CampaignLevel>& Campaign() {
    static const std::vector<CampaignLevel> levels = {
        {1, 1, "EDGE OF THE STORM.txt", "edgeofthestorm2.txt"},
        {1, 2, "FIRESTORM.txt", "firestorm2.txt"},
        {1, 3, "CHARRED REMAINS.txt", "charredremains2.txt"},
        {1, 4, "INSURGENCY.txt", "insurgency2.txt"},
        {1, 5, "DREAMS AFAR.txt", "dreamsafar2.txt"},
        {1, 6, "ORRUN MTNS.txt", "orrunmtns2.txt"},
        {1, 7, "AT THE GATES.txt", "atthegates2.txt"},
        {1, 8, "REVELATIONS.txt", "revelations2.txt"},
        {2, 1, "STANDOFF.txt", "standoff2.txt"},
        {2, 2, "UNFORGIVEN.txt", "unforgiven2.txt"},
        {2, 3, "TIME.txt", "time2.txt"},
        {2, 4, "THE SEARCH.txt", "thesearch.txt"},
        {2, 5, "CREATION.txt", "creation2.txt"},
        {2, 6, "SEMETH.txt", "semeth2.txt"},
        {3, 1, "NEW BEGINNINGS.txt", "newbeginnings2.txt"},
        {3, 2, "CORNERED.txt", "cornered2.txt"},
        {3, 3, "VANDREL CORE.txt", "vandrelcore2.txt"},
        {3, 4, "THE VOID.txt", "thevoid2.txt"},
        {3, 5, "RETURN.txt", "return2.txt"},
        {3, 6, "OBLIVION.txt", "oblivion2.txt"},
    };
    return levels;
}

namespace {

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\n"), b = s.find_last_not_of(" \t\n");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Footprint sizes of the standing pictures; heights are close to the widths.
void ElementSize(int type, float& w, float& h) {
    static const float widths[] = {100, 74, 195, 160, 120, 122, 115, 59, 59, 155};
    w = type >= 1 && type <= 9 ? widths[type] : 100;
    h = std::max(w, 90.0f);
}

// The lines of a data file. The game's files end their lines in CR LF; the sources under the
// content directory may end them in LF alone, which the build converts. Both read the same.
std::vector<std::string> DataLines(const std::string& text) {
    if (text.find('\r') != std::string::npos) return zelk::SplitLines(text);
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Reads a unit or level file's lines in sequence, failing with the file's name.
class Reader {
  public:
    Reader(const std::string& text, std::string file)
        : lines_(DataLines(text)), file_(std::move(file)) {}

    std::string Text(const char* what) {
        if (next_ >= lines_.size())
            throw LayoutError(file_ + ": ends at line " + std::to_string(lines_.size()) +
                              ", before " + what);
        return lines_[next_++];
    }
    void Skip(const char* what) { Text(what); }
    int Int(const char* what) {
        double v = std::floor(zelk::NumericValue(Text(what)));
        return static_cast<int>(std::clamp(v, -1e9, 1e9));
    }
    int Count(const char* what, int most) {
        int n = Int(what);
        if (n < 0 || n > most)
            throw LayoutError(file_ + ": line " + std::to_string(next_) + " gives " +
                              std::to_string(n) + " " + what + ", more than " +
                              std::to_string(most) + " or below 0");
        return n;
    }

  private:
    std::vector<std::string> lines_;
    std::string file_;
    size_t next_ = 0;
};

} // namespace

ContentFiles::ContentFiles(const fs::path& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (it->is_regular_file(ec))
            files_.emplace_back(Lower(it->path().filename().string()), it->path());
    }
    // Sorted by name, then path, so that the choice among equal names never depends on the
    // order the file system lists them in.
    std::sort(files_.begin(), files_.end());
}

fs::path ContentFiles::Find(const std::string& name) const {
    std::string key = Lower(name);
    auto it =
        std::lower_bound(files_.begin(), files_.end(), key,
                         [](const auto& entry, const std::string& k) { return entry.first < k; });
    return it != files_.end() && it->first == key ? it->second : fs::path();
}

LevelLayout ParseLayout(const CampaignLevel& level, int minimap, const std::string& levelText,
                        const std::string& unitText) {
    LevelLayout out{level, minimap, {}, {}};
    {
        Reader r(levelText, level.levelFile);
        r.Skip("the level title");
        out.mapFile = Trimmed(r.Text("the map picture name"));
        if (out.mapFile.empty())
            throw LayoutError(std::string(level.levelFile) + ": line 2 names no map picture");
        // A pack entry is a plain file name; a path here would write outside the pack's folder.
        if (out.mapFile.find_first_of("/\\:") != std::string::npos || out.mapFile == "." ||
            out.mapFile == "..")
            throw LayoutError(std::string(level.levelFile) + ": line 2, \"" + out.mapFile +
                              "\", is not a plain file name");
    }
    Reader r(unitText, level.unitFile);
    r.Skip("the player's citadel");
    float ox = r.Int("the player's citadel x"), oy = r.Int("the player's citadel y");
    r.Skip("the player's citadel life");
    r.Skip("the player's citadel full life");
    r.Skip("the enemy citadel");
    float ex = r.Int("the enemy citadel x"), ey = r.Int("the enemy citadel y");
    out.placed.push_back({Placed::Citadel, 1, ox, oy, 234, 224});
    out.placed.push_back({Placed::Citadel, 2, ex, ey, 234, 224});
    r.Skip("the enemy citadel life");
    r.Skip("the enemy citadel full life");
    r.Skip("the enemy citadel defence factor");
    r.Skip("the manastone count");
    int stones = r.Count("manastones", 100);
    r.Skip("the manastone records");
    for (int i = 0; i < stones; ++i) {
        float x = r.Int("a manastone x"), y = r.Int("a manastone y");
        r.Skip("a manastone life");
        r.Skip("a manastone full life");
        int owner = r.Int("a manastone owner");
        int standing = r.Int("a manastone state");
        if (standing == 1) out.placed.push_back({Placed::Manastone, owner, x, y, 189, 200});
    }
    for (int side = 1; side <= 2; ++side) {
        const char* what = side == 1 ? "the player's element count" : "the enemy element count";
        r.Skip(what);
        int n = r.Count(side == 1 ? "player's elements" : "enemy elements", 30);
        r.Skip("the element records");
        for (int i = 0; i < n; ++i) {
            float x = r.Int("an element x"), y = r.Int("an element y");
            r.Skip("an element defence");
            r.Skip("an element full defence");
            int type = r.Int("an element type");
            for (int k = 0; k < 4; ++k)
                r.Skip("the rest of an element record");
            Placed p{Placed::Element, side, x, y, 0, 0};
            ElementSize(type, p.w, p.h);
            out.placed.push_back(p);
        }
    }
    // The area where the computer gathers its attack forces: the first 500 x 300 at y 1000
    // that nothing covers, walking left from its citadel. Its forces stand there, so it is open
    // ground too.
    for (int c = static_cast<int>(std::min(ex, 1500.0f)); c >= 0; --c) {
        bool blocked = false;
        for (const Placed& p : out.placed)
            blocked = blocked || (p.x < c + 500 && c < p.x + p.w && p.y < 1300 && 1000 < p.y + p.h);
        if (!blocked) {
            out.placed.push_back({Placed::Staging, 2, float(c), 1000, 500, 300});
            break;
        }
    }
    return out;
}

LevelLayout ReadLayout(const ContentFiles& files, const CampaignLevel& level, int minimap) {
    auto read = [&](const char* name) {
        fs::path path = files.Find(name);
        if (path.empty())
            throw LayoutError(std::string("missing level data file \"") + name + "\"");
        auto text = zelk::ReadWholeFile(path);
        if (!text) throw LayoutError("cannot read " + path.string());
        return *text;
    };
    std::string levelText = read(level.levelFile);
    std::string unitText = read(level.unitFile);
    return ParseLayout(level, minimap, levelText, unitText);
}

} // namespace forge::maps
