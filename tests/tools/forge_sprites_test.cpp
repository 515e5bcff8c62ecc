// Checks the sprite pictures the forge drew and the build packed: every name the game loads is
// found by the pack reader in its pack in the installation directory, as a BMP the loader reads,
// with the frame widths, frame counts and sizes the drawing code relies on, a colour key around the
// figures and animations that move the right way.
#include "packed_picture.h"
#include "platform/paths.h"
#include "render/picture_names.h"
#include "world/element_catalogue.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

using zelk::test::Bmp;

// Takes a picture out of its pack in the installation directory with the game's pack reader.
const Bmp& Load(const std::string& pack, const std::string& name) {
    static std::map<std::string, Bmp> cache;
    std::string key = pack + "/" + name;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    std::string why;
    std::optional<Bmp> bmp = zelk::test::ReadPackedBmp(pack, name, why);
    EXPECT_TRUE(bmp) << key << ": " << why;
    return cache.emplace(key, bmp.value_or(Bmp{})).first->second;
}

struct Entry {
    const char* pack;
    const char* name;
    int frameWidth;            // 0: a single picture
    int frames;                // number of frames of a strip
    int width = 0, height = 0; // exact size where the code needs it (0: any)
};

const char* kEl = "elements.pck";
const char* kBu = "buildings.PCK";
const char* kFw = "fireworks.PCK";
const char* kIf = "interface.pck";

// The standing width of each type (the footprint); the names and the move and attack frame
// widths are the game's table's.
const int kStandingWidths[] = {74, 195, 160, 120, 122, 115, 59, 59, 155};

std::vector<Entry> Catalogue() {
    std::vector<Entry> v;
    for (int type = 1; type <= 9; ++type) {
        const zelk::ElementPictures& t = zelk::kElementPictures[type - 1];
        int width = kStandingWidths[type - 1];
        int moveFrames = zelk::StandingFrame(type) - 1;
        v.push_back({kEl, t.standing, 0, 1, width});
        v.push_back({kEl, t.enemyStanding, 0, 1, width});
        v.push_back({kEl, t.move, t.moveWidth, moveFrames});
        v.push_back({kEl, t.enemyMove, t.moveWidth, moveFrames});
        v.push_back({kEl, t.attack, t.attackWidth, 16});
        v.push_back({kEl, t.enemyAttack, t.attackWidth, 16});
        v.push_back({kIf, t.placement, width, 2});
    }
    v.insert(v.end(), {
                          {kEl, "Creation.bmp", 0, 1},
                          {kEl, "Oblivion.bmp", 0, 1},
                          {kEl, "lavaprojectile.bmp", 0, 1},
                          {kBu, "manastone.bmp", 0, 1, 189},
                          {kBu, "manastoneenemy.bmp", 0, 1, 189},
                          {kBu, "manastoneconstruction.bmp", 189, 17},
                          {kBu, "manastoneenemyconstruction.bmp", 189, 17},
                          {kBu, "PlayerCitadel1.bmp", 0, 1, 234, 224},
                          {kBu, "EnemyCitadel1.bmp", 0, 1, 234, 224},
                          {kBu, "citadel1shadow.bmp", 0, 1, 172},
                          {kFw, "expl1.bmp", 220, 16},
                          {kFw, "meleeexplosion.bmp", 55, 8},
                          {kFw, "evadedexplosion.bmp", 30, 8},
                          {kIf, "manastoneplacement.bmp", 189, 2},
                          {kIf, "meleeindicator.bmp", 195, 9},
                          {kIf, "meleeindicatorenemy.bmp", 195, 9},
                          {kIf, "selectioncircle.bmp", 0, 1, 195},
                          {kIf, "collisionsquares.bmp", 20, 2, 40, 20},
                          {kIf, "cursor1.bmp", 0, 1},
                          {kIf, "cursor2.bmp", 0, 1},
                          {kIf, "cursor7.bmp", 0, 1},
                          {kIf, "cursor3.bmp", 45, 8},
                          {kIf, "cursor4.bmp", 45, 8},
                          {kIf, "cursor5.bmp", 45, 8},
                          {kIf, "cursor6.bmp", 45, 8},
                          {kIf, "invelements.bmp", 50, 22, 1100, 50},
                      });
    return v;
}

TEST(ForgePictures, EveryPictureTheGameLoadsIsInItsPackWithWholeFrames) {
    for (const zelk::PictureName& p : zelk::PictureNames()) {
        std::string pack = zelk::ResolvePath(ZELK_GAME_DIR, p.Pack).filename().string();
        std::string name(p.Name);
        SCOPED_TRACE(testing::Message() << pack << "/" << name);
        const Bmp& b = Load(pack, name);
        EXPECT_GT(b.width, 0);
        if (p.FrameWidth > 0) {
            EXPECT_EQ(b.width % p.FrameWidth, 0) << b.width << " wide";
        }
    }
}

TEST(ForgeSprites, EveryPictureExistsWithItsFrameLayout) {
    for (const Entry& e : Catalogue()) {
        SCOPED_TRACE(std::string(e.pack) + "/" + e.name);
        const Bmp& b = Load(e.pack, e.name);
        if (b.width == 0) continue;
        if (e.frameWidth > 0) {
            EXPECT_EQ(b.width, e.frameWidth * e.frames);
        }
        if (e.width > 0) {
            EXPECT_EQ(b.width, e.width);
        }
        if (e.height > 0) {
            EXPECT_EQ(b.height, e.height);
        }
        EXPECT_GT(b.height, 0);
    }
}

TEST(ForgeSprites, SpritesAreColourKeyedAndSurvive565) {
    // Every frame of a sprite has a see-through border and something drawn, and no drawn pixel
    // is so dark that the 16-bit screen would turn it into the colour key.
    for (const Entry& e : Catalogue()) {
        SCOPED_TRACE(std::string(e.pack) + "/" + e.name);
        const Bmp& b = Load(e.pack, e.name);
        if (b.width == 0) continue;
        int fw = e.frameWidth > 0 ? e.frameWidth : b.width;
        // Placement ghosts mark the footprint's corners and icons are opaque tiles; everything
        // else is a figure that must not be cut off at its frame's edges.
        std::string name = e.name;
        bool framed = name == "invelements.bmp" || name.find("placement") != std::string::npos;
        for (int f = 0; f < b.width / fw; ++f) {
            int x0 = f * fw, x1 = x0 + fw - 1;
            if (!framed) {
                int touching = 0;
                for (int y = 0; y < b.height; ++y)
                    touching += !b.Key(x0, y) + !b.Key(x1, y);
                for (int x = x0; x <= x1; ++x)
                    touching += !b.Key(x, 0) + !b.Key(x, b.height - 1);
                EXPECT_EQ(touching, 0) << "frame " << f + 1 << " is cut off at its edges";
            }
            EXPECT_GT(b.Drawn(x0, x0 + fw), 0) << "frame " << f + 1 << " is empty";
        }
        for (size_t i = 0; i < b.rgb.size(); i += 3) {
            uint8_t r = b.rgb[i], g = b.rgb[i + 1], bl = b.rgb[i + 2];
            bool key = r == 0 && g == 0 && bl == 0;
            bool vanishes = (r >> 3) == 0 && (g >> 2) == 0 && (bl >> 3) == 0;
            if (!key && vanishes) {
                ADD_FAILURE() << "pixel " << i / 3 << " turns black in 5-6-5";
                break;
            }
        }
    }
}

TEST(ForgeSprites, VariantsShareTheirSizes) {
    // Own and enemy pictures share one bounds rectangle, the placement ghost is the footprint,
    // and the strips are as high as the standing picture so the figure does not jump.
    for (const zelk::ElementPictures& t : zelk::kElementPictures) {
        SCOPED_TRACE(t.standing);
        const Bmp& own = Load(kEl, t.standing);
        for (const char* name : {t.enemyStanding, t.move, t.enemyMove, t.attack, t.enemyAttack})
            EXPECT_EQ(Load(kEl, name).height, own.height) << name;
        EXPECT_EQ(Load(kIf, t.placement).height, own.height);
        EXPECT_EQ(Load(kEl, t.enemyStanding).width, own.width);
    }
    const Bmp& stone = Load(kBu, "manastone.bmp");
    EXPECT_EQ(Load(kBu, "manastoneenemy.bmp").height, stone.height);
    EXPECT_EQ(Load(kBu, "manastoneconstruction.bmp").height, stone.height);
    EXPECT_EQ(Load(kIf, "manastoneplacement.bmp").height, stone.height);
    const Bmp& c1 = Load(kIf, "cursor1.bmp");
    for (const char* name : {"cursor2.bmp", "cursor7.bmp"}) {
        EXPECT_EQ(Load(kIf, name).width, c1.width) << name;
        EXPECT_EQ(Load(kIf, name).height, c1.height) << name;
    }
    // The circles and indicators are drawn at the element's centre minus (97, 92).
    EXPECT_GE(Load(kIf, "selectioncircle.bmp").height, 184);
    EXPECT_GE(Load(kIf, "meleeindicator.bmp").height, 184);
}

TEST(ForgeSprites, AnimationsMoveTheRightWay) {
    for (int type = 1; type <= 9; ++type) {
        const zelk::ElementPictures& t = zelk::kElementPictures[type - 1];
        SCOPED_TRACE(t.standing);
        // Rising: from almost nothing to almost the whole figure.
        const Bmp& stand = Load(kEl, t.standing);
        const Bmp& move = Load(kEl, t.move);
        int frames = zelk::StandingFrame(type) - 1;
        if (move.width < t.moveWidth * frames) continue;
        int whole = stand.Drawn(0, stand.width);
        int first = move.Drawn(0, t.moveWidth);
        int last = move.Drawn((frames - 1) * t.moveWidth, frames * t.moveWidth);
        EXPECT_LT(first, whole / 8);
        EXPECT_GT(last, whole / 2);
        for (int f = 1; f < frames; ++f)
            EXPECT_GE(move.Drawn(f * t.moveWidth, (f + 1) * t.moveWidth) + whole / 20,
                      move.Drawn((f - 1) * t.moveWidth, f * t.moveWidth))
                << "move frame " << f + 1 << " shrinks";
        // Attacking: the strike (frames 7, 8) differs clearly from the start of the loop.
        const Bmp& attack = Load(kEl, t.attack);
        if (attack.width < t.attackWidth * 16) continue;
        EXPECT_GT(attack.Differing(t.attackWidth, 0, 7), whole / 20);
        EXPECT_LT(attack.Differing(t.attackWidth, 0, 15), attack.Differing(t.attackWidth, 0, 7))
            << "the loop does not come back to its start";
    }
    // Explosions grow and then fade away.
    for (auto [name, w, n] : {std::tuple{"expl1.bmp", 220, 16}, {"meleeexplosion.bmp", 55, 8}}) {
        SCOPED_TRACE(name);
        const Bmp& b = Load(kFw, name);
        if (b.width < w * n) continue;
        int peak = 0;
        for (int f = 0; f < n; ++f)
            peak = std::max(peak, b.Drawn(f * w, (f + 1) * w));
        EXPECT_LT(b.Drawn(0, w), peak / 3);
        EXPECT_LT(b.Drawn((n - 1) * w, n * w), peak / 2);
    }
    // Construction: the stone grows from its foundations, and frame 17 leads back into frame 8.
    const Bmp& build = Load(kBu, "manastoneconstruction.bmp");
    if (build.width >= 189 * 17) {
        EXPECT_LT(build.Drawn(0, 189), build.Drawn(6 * 189, 7 * 189));
        EXPECT_LT(build.Differing(189, 16, 7), build.Differing(189, 0, 7));
    }
}

TEST(ForgeSprites, IndicatorsAndIconsDifferPerFrame) {
    // One direction per indicator frame, and the highlighted icon t + 11 differs from icon t.
    for (const char* name : {"meleeindicator.bmp", "meleeindicatorenemy.bmp"}) {
        const Bmp& b = Load(kIf, name);
        if (b.width < 195 * 9) continue;
        for (int f = 1; f < 8; ++f)
            EXPECT_GT(b.Differing(195, f - 1, f), 50) << name << " frame " << f + 1;
    }
    const Bmp& icons = Load(kIf, "invelements.bmp");
    if (icons.width >= 50 * 22) {
        for (int t = 1; t <= 11; ++t) {
            EXPECT_GT(icons.Differing(50, t - 1, t + 10), 200) << "type " << t;
            if (t > 1) {
                EXPECT_GT(icons.Differing(50, t - 2, t - 1), 200) << "type " << t;
            }
        }
    }
}

} // namespace
