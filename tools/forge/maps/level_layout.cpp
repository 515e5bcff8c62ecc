#include "level_layout.h"

#include "core/lower_case.h"
#include "platform/whole_file.h"
#include "shell/campaign.h"
#include "world/form1.h"
#include "world/level_files.h"
#include "world/text_lines.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

namespace forge::maps {

namespace fs = std::filesystem;

const std::vector<CampaignLevel>& Campaign() {
    static const std::vector<CampaignLevel> levels = [] {
        auto f = std::make_unique<zelk::Form1>();
        zelk::SetUpCampaign(*f);
        std::vector<CampaignLevel> out;
        for (int arc = 1; arc <= 3; ++arc)
            for (int level = 1; level <= zelk::kLevelTableSize; ++level)
                if (!f->LevelFiles[arc][level].empty())
                    out.push_back(
                        {arc, level, f->LevelFiles[arc][level], f->UnitFiles[arc][level]});
        return out;
    }();
    return levels;
}

namespace {

std::string Trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\n"), b = s.find_last_not_of(" \t\n");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// The sizes of the standing pictures, which are the elements' footprints (types 10 and 11 have
// none, but their pictures stand there all the same).
void ElementSize(int type, float& w, float& h) {
    static const float sizes[][2] = {{100, 110}, {74, 100},  {195, 150}, {160, 150},
                                     {120, 130}, {122, 140}, {115, 135}, {59, 85},
                                     {59, 90},   {155, 120}, {100, 110}, {100, 110}};
    int t = type >= 1 && type <= 11 ? type : 0;
    w = sizes[t][0];
    h = sizes[t][1];
}

// The game's files end their lines in CR LF; the sources under the content directory may end
// them in LF alone, which the build converts. Both read the same.
std::string WithGameLineEnds(const std::string& text) {
    if (text.find('\r') != std::string::npos) return text;
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

} // namespace

ContentFiles::ContentFiles(const fs::path& dir) : dir_(dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (it->is_regular_file(ec))
            files_.emplace_back(zelk::LowerCase(it->path().filename().string()), it->path());
    }
    // Sorted by name, then path, so that the choice among equal names never depends on the
    // order the file system lists them in.
    std::sort(files_.begin(), files_.end());
}

fs::path ContentFiles::Find(const std::string& name) const {
    std::string key = zelk::LowerCase(name);
    auto it =
        std::lower_bound(files_.begin(), files_.end(), key,
                         [](const auto& entry, const std::string& k) { return entry.first < k; });
    return it != files_.end() && it->first == key ? it->second : fs::path();
}

LevelLayout ParseLayout(const CampaignLevel& level, int minimap, const std::string& levelText,
                        const std::string& unitText) {
    // The game's own readers, so that the map shows the places the battle will use.
    auto f = std::make_unique<zelk::Form1>();
    if (auto e = zelk::ReadLevelText(*f, WithGameLineEnds(levelText), level.levelFile))
        throw LayoutError(e->Message());
    if (auto e = zelk::ReadUnitText(*f, WithGameLineEnds(unitText), level.unitFile))
        throw LayoutError(e->Message());
    LevelLayout out{level, minimap, Trimmed(f->MapFile), {}};
    if (out.mapFile.empty()) throw LayoutError(level.levelFile + ": line 2 names no map picture");
    // A pack entry is a plain file name; a path here would write outside the pack's folder.
    if (out.mapFile.find_first_of("/\\:") != std::string::npos || out.mapFile == "." ||
        out.mapFile == "..")
        throw LayoutError(level.levelFile + ": line 2, \"" + out.mapFile +
                          "\", is not a plain file name");
    float ox = f->oCitadelX, oy = f->oCitadelY, ex = f->eCitadelX, ey = f->eCitadelY;
    out.placed.push_back({Placed::Citadel, 1, ox, oy, 234, 224});
    out.placed.push_back({Placed::Citadel, 2, ex, ey, 234, 224});
    for (int i = 1; i <= f->ManastoneCount; ++i) {
        const zelk::ManastoneRecord& m = f->Manastones[i];
        if (m.Standing == zelk::StonePresence::Standing)
            out.placed.push_back({Placed::Manastone, m.Owner, float(m.X), float(m.Y), 189, 180});
    }
    for (int side = 1; side <= 2; ++side) {
        const zelk::ElementTable& table = f->Elements(side);
        for (int i = 1; i <= f->ElementCount(side); ++i) {
            Placed p{Placed::Element, side, float(table[i].X), float(table[i].Y), 0, 0};
            ElementSize(table[i].ElType, p.w, p.h);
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
    auto read = [&](const std::string& name) {
        fs::path path = files.Find(name);
        if (path.empty())
            throw LayoutError("missing level data file \"" + name + "\" under " +
                              files.Dir().string());
        auto text = zelk::ReadWholeFile(path);
        if (!text) throw LayoutError("cannot read " + path.string());
        return *text;
    };
    std::string levelText = read(level.levelFile);
    std::string unitText = read(level.unitFile);
    return ParseLayout(level, minimap, levelText, unitText);
}

} // namespace forge::maps
