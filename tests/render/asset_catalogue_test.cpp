/*
 * Loads the game's pictures through a made-up source and checks which packs are asked and in what
 * order, where the sizes end up, and what is left on the disk. The source notes each request as
 * "pack:entry", gives pictures the sizes a test sets, and can spoil one entry by name. Sizes must
 * therefore be set before loading. Loading fills two places at once: the catalogue with surfaces
 * and rectangles, and the sprite sizes that the rules measure by.
 */
#include "../shell/temp_dir.h"
#include "core/fatal_error.h"
#include "made_up_source.h"
#include "render/asset_catalogue.h"
#include "render/display.h"

#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace zelk;
using ::testing::ContainsRegex;
using ::testing::ThrowsMessage;
namespace fs = std::filesystem;

using zelk::test_support::MadeUpSource;

namespace {

class CatalogueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The scratch directory comes first, because the source is given a folder inside it.
        scratch.emplace("zelk-catalogue");
        dir = scratch->Path();
        source = std::make_unique<MadeUpSource>(dir / "tmp");
    }
    void TearDown() override { scratch.reset(); }
    // Startup first, then groups 1 to 6 in rising order. The order matters to the tests of sizes,
    // since a shared rectangle keeps the size of whichever picture was loaded last. The map group
    // is left out and loaded by the tests that need it.
    void LoadAll() {
        LoadStartupSurfaces(c, *source, sizes);
        for (int g = 1; g <= 6; ++g)
            LoadLevelSurfaces(c, *source, sizes, g);
    }
    std::optional<TestDir> scratch;
    fs::path dir;
    std::unique_ptr<MadeUpSource> source;
    AssetCatalogue c;
    SpriteSizes sizes;
};

TEST_F(CatalogueTest, GroupsLoadInTheirOrderFromTheirPacks) {
    LoadStartupSurfaces(c, *source, sizes);
    EXPECT_EQ(source->requests,
              (std::vector<std::string>{"\\interface.pck:levelload.bmp",
                                        "\\interface.pck:levelloadbar.bmp",
                                        "\\interface.pck:buildelementsscreen.bmp"}));
    // The three startup requests take places 0 to 2, so group 6 starts at r[3]. Its 18 attack
    // strips fill 3 to 20, the 36 pictures from Lava.bmp on fill 21 to 56, and the last two are 57
    // and 58, which makes 59 in all.
    LoadLevelSurfaces(c, *source, sizes, 6);
    const auto& r = source->requests;
    EXPECT_EQ(r[3], "\\elements.pck:fireattack.bmp");
    EXPECT_EQ(r[4], "\\elements.pck:fireenemyattack.bmp");
    EXPECT_EQ(r[9], "\\elements.pck:lavattack.bmp");
    EXPECT_EQ(r[21], "\\elements.pck:Lava.bmp"); // after the nine pairs of attack strips
    EXPECT_EQ(r[22], "\\elements.pck:lavaenemy.bmp");
    EXPECT_EQ(r[23], "\\elements.pck:lavamove.bmp");
    EXPECT_EQ(r[25], "\\elements.pck:Fire.bmp");
    EXPECT_EQ(r[r.size() - 2], "\\elements.pck:Creation.bmp");
    EXPECT_EQ(r.back(), "\\elements.pck:Oblivion.bmp");
    EXPECT_EQ(r.size(), 3u + 18 + 36 + 2);
}

TEST_F(CatalogueTest, EveryGroupComesFromItsPacks) {
    struct {
        int group;
        size_t count;
        std::vector<std::string> packs;
    } cases[] = {
        {1, 38, {"\\interface.pck", "\\interface2.pck"}},
        {2, 19, {"\\interface.pck"}},
        {3, 19, {"\\buildings.pck", "\\interface.pck"}},
        {4, 5, {"\\interface.pck", "\\fireworks.pck", "\\elements.pck"}},
        {5, 5, {"\\buildings.pck", "\\fireworks.pck", "\\interface.pck"}},
    };
    for (const auto& cs : cases) {
        // The source keeps adding to its list, so it is emptied here to count one group at a time.
        source->requests.clear();
        LoadLevelSurfaces(c, *source, sizes, cs.group);
        EXPECT_EQ(source->requests.size(), cs.count) << cs.group;
        for (const std::string& req : source->requests) {
            // The part before the first colon is the pack. The check shows that a group asks no
            // pack outside its list, not that each pack listed is used.
            std::string pack = req.substr(0, req.find(':'));
            EXPECT_NE(std::find(cs.packs.begin(), cs.packs.end(), pack), cs.packs.end()) << req;
        }
    }
}

TEST_F(CatalogueTest, SharedRectanglesHoldTheLastSizeLoaded) {
    // The two pictures of a pair get slightly different sizes, so the rectangle shows which came
    // last: Fire.bmp is 60 by 70 and Fireenemy.bmp 62 by 71, and the shared one ends as 62 by 71.
    source->sizes = {{"Fire.bmp", {60, 70}},       {"Fireenemy.bmp", {62, 71}},
                     {"Lava.bmp", {90, 80}},       {"lavaenemy.bmp", {91, 81}},
                     {"victory1.bmp", {800, 600}}, {"finalvictory.bmp", {640, 480}},
                     {"Water.bmp", {195, 120}}};
    LoadAll();
    EXPECT_EQ(c.RectOf("Fire.bmp"), (Rect{0, 0, 62, 71}));
    // Comparing addresses shows that both names lead to one rectangle. Equal values could also
    // come from two separate ones.
    EXPECT_EQ(&c.RectOf("Fire.bmp"), &c.RectOf("Fireenemy.bmp"));
    EXPECT_EQ(c.RectOf("Lava.bmp"), (Rect{0, 0, 90, 80})); // Lava's have their own
    EXPECT_EQ(c.RectOf("lavaenemy.bmp"), (Rect{0, 0, 91, 81}));
    EXPECT_EQ(c.RectOf("defeat1.bmp"), (Rect{0, 0, 640, 480})); // finalvictory loads last
    EXPECT_EQ(&c.RectOf("Meter1.bmp"), &c.RectOf("meter2egrey.bmp"));
    EXPECT_NE(&c.RectOf("interface_mainmenu_button1.bmp"),
              &c.RectOf("interface_mainmenu_button2.bmp"));

    // A frame blit through a shared rectangle moves it for every variant.
    DisplayDevice d;
    InitDisplay(d, nullptr, nullptr);
    Integer x = 10, y = 10;
    // Frames count from 1, so frame 2 of a strip with frames 74 wide starts at 74.
    BlitFrame(d, c.SurfaceOf("fireenemymove.bmp"), c.RectOf("fireenemymove.bmp"), x, y, 2, 74, true,
              true);
    EXPECT_EQ(c.RectOf("firemove.bmp").Left, 74);
}

TEST_F(CatalogueTest, RecordsTheSizesTheRulesMeasureBy) {
    source->sizes = {{"Water.bmp", {195, 120}},
                     {"waterenemy.bmp", {195, 121}},
                     {"manastone.bmp", {60, 50}},
                     {"manastoneenemy.bmp", {61, 52}},
                     {"PlayerCitadel1.bmp", {300, 280}},
                     {"EnemyCitadel1.bmp", {310, 290}},
                     {"Fire.bmp", {74, 80}},
                     {"Fireenemy.bmp", {74, 80}}};
    LoadAll();
    // The height of 121 comes from waterenemy.bmp, which is loaded after Water.bmp with its 120.
    EXPECT_EQ(sizes.WaterSize(), (Rect{0, 0, 195, 121}));
    EXPECT_EQ(sizes.ManastoneSize, (Rect{0, 0, 61, 52}));
    EXPECT_EQ(sizes.PlayerCitadelSize, (Rect{0, 0, 300, 280}));
    EXPECT_EQ(sizes.EnemyCitadelSize, (Rect{0, 0, 310, 290}));
    EXPECT_EQ(GetElementRect(sizes, 1), (Rect{0, 0, 74, 80}));
    EXPECT_EQ(GetElementRect(sizes, 2), c.RectOf("Water.bmp"));
    // Types outside the elements that have a size give an empty rectangle instead of failing. That
    // includes 10, although it is an element type.
    for (Integer type : {0, 10, 11, 12, -1})
        EXPECT_EQ(GetElementRect(sizes, type), Rect{});
}

TEST(MinimapFile, ByArcAndLevel) {
    // The numbers run on through the arcs: arc 1 has levels 1 to 8, arc 2 adds 8 and arc 3 adds
    // 14, so arc 2, level 3 is 11 and arc 3, level 6 is 20. A level past the end of its arc gives
    // an empty name and does not run over into the next: arc 2, level 7 must not become minimap15.
    struct {
        Integer arc, level;
        const char* file;
    } cases[] = {{1, 1, "minimap1.bmp"},
                 {1, 8, "minimap8.bmp"},
                 {2, 1, "minimap9.bmp"},
                 {2, 3, "minimap11.bmp"},
                 {2, 6, "minimap14.bmp"},
                 {3, 1, "minimap15.bmp"},
                 {3, 6, "minimap20.bmp"},
                 {1, 9, ""},
                 {2, 7, ""},
                 {3, 0, ""},
                 {0, 1, ""},
                 {4, 1, ""}};
    for (auto c : cases)
        EXPECT_EQ(MinimapFile(c.arc, c.level), c.file) << c.arc << "/" << c.level;
}

TEST_F(CatalogueTest, TheMapGroupLoadsMapAndMinimapThenDeletesTheExtractedFiles) {
    LoadAll();
    Rect view{300, 200, 0, 0};
    LoadMapSurfaces(c, *source, view, "map3.jpg", 2, 3);
    EXPECT_EQ(source->requests[source->requests.size() - 2], "\\maps.pck:map3.jpg");
    EXPECT_EQ(source->requests.back(), "\\interface.pck:minimap11.bmp");
    EXPECT_EQ(c.MinimapName, "minimap11.bmp");
    // Loading a map sets the right and bottom edges to 1500 and leaves the left and top edges
    // where they were.
    EXPECT_EQ(view, (Rect{300, 200, 1500, 1500}));
    ASSERT_EQ(c.MapSurface.Width(), 1500);
    // 200, 100, 50 in 5-6-5 (JPEG may move a channel by a step or two).
    uint16_t p = c.MapSurface.At(725, 725);
    // The channels lose their low bits: 200 / 8 = 25, 100 / 4 = 25 and 50 / 8 = 6.
    EXPECT_NEAR(p >> 11, 25, 1);
    EXPECT_NEAR(p >> 5 & 63, 25, 1);
    EXPECT_NEAR(p & 31, 6, 1);
    // The folder and the source's own list are both checked, so a file deleted without being taken
    // off the list would show.
    EXPECT_TRUE(fs::is_empty(dir / "tmp"));
    EXPECT_TRUE(source->extracted.empty());

    // A level without a minimap keeps the last one.
    LoadMapSurfaces(c, *source, view, "map3.jpg", 2, 9);
    // Arc 2 has no level 9, so its minimap name is empty and no second request follows the one for
    // the map.
    EXPECT_EQ(c.MinimapName, "minimap11.bmp");
    EXPECT_EQ(source->requests.back(), "\\maps.pck:map3.jpg");
}

TEST_F(CatalogueTest, AnUnreadablePictureIsFatalNamingPackAndEntry) {
    source->corrupt = "levelloadbar.bmp";
    EXPECT_THAT([&] { LoadStartupSurfaces(c, *source, sizes); },
                ThrowsMessage<FatalError>(ContainsRegex("levelloadbar.bmp.*interface.pck")));
    // The source spoils one name at a time. From here levelloadbar.bmp would load again and the
    // map picture fails.
    source->corrupt = "map1.jpg";
    Rect view;
    EXPECT_THAT([&] { LoadMapSurfaces(c, *source, view, "map1.jpg", 1, 1); },
                ThrowsMessage<FatalError>(ContainsRegex("map1.jpg.*maps.pck")));
}

} // namespace
