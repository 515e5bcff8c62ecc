/*
 * Checks reading pictures out of pack files, both straight into memory and through the picture
 * loaders. The fixture builds two small packs in a temporary folder and points a shared PackFiles
 * at it; the tests read from that object or wrap it in a PackPictures. Besides the results, they
 * check the disk, since neither a successful load nor a failed one may leave extracted files
 * behind.
 */
#include "../render/made_up_source.h"
#include "core/fatal_error.h"
#include "shell/pack_pictures.h"
#include "temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace zelk;
using ::testing::ContainsRegex;
using ::testing::ThrowsMessage;
namespace fs = std::filesystem;

namespace {

class PackPicturesTest : public TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        // The pictures of two packs, made by a picture source and packed with the reader.
        test_support::MadeUpSource made(dir_ / "made");
        auto pack = [&](const char* packName, const std::vector<const char*>& entries) {
            PowerPacker builder;
            for (const char* e : entries)
                builder.ImportFromDisk(made.Extract(packName, e), e);
            // A failed assertion here leaves only the lambda, so SetUp still goes on to the next
            // pack.
            ASSERT_TRUE(builder.SavePack(dir_ / packName));
        };
        pack("interface.PCK", {"minimap11.bmp", "levelload.bmp"});
        pack("maps.pck", {"map3.jpg"});
        files.SetAppPath(dir_);
    }
    PackFiles files;
};

TEST_F(PackPicturesTest, TheMapGroupLeavesNoExtractedFileBehind) {
    PackPictures source(files);
    AssetCatalogue c;
    Rect view;
    LoadMapSurfaces(c, source, view, "map3.jpg", 2, 3);
    EXPECT_EQ(view.Right, 1500);
    EXPECT_EQ(c.MinimapName, "minimap11.bmp");
    EXPECT_FALSE(c.Minimap.Empty());
    fs::path temp = files.Packer.TempDirectory();
    // Stops the test on an empty path, for which is_empty would throw.
    ASSERT_FALSE(temp.empty());
    EXPECT_TRUE(fs::is_empty(temp));
    EXPECT_FALSE(fs::exists(dir_ / "map.bmp")); // the map is decoded in memory
}

TEST_F(PackPicturesTest, EntriesAreReadIntoMemoryWritingNoFileAndNoListLine) {
    // A second source in its own folder gives the expected bytes without going through the packs.
    test_support::MadeUpSource made(dir_ / "again");
    const std::string want = made.ReadEntry("interface.PCK", "levelload.bmp");
    // Pack and entry names in another letter case, as the game writes some of them.
    EXPECT_EQ(files.ReadEntry("\\INTERFACE.pck", "LevelLoad.BMP"), want);
    EXPECT_EQ(files.ReadEntry("\\interface.PCK", "levelload.bmp"), want);
    EXPECT_FALSE(fs::exists(files.Packer.TempListPath()));
    EXPECT_FALSE(fs::exists(dir_ / "levelload.bmp"));
    struct Missing {
        const char *pack, *entry, *message;
    };
    // The first case has the pack but not the entry; the second names an entry that exists, but in
    // another pack.
    for (const Missing& m : {Missing{"\\interface.PCK", "nothing.bmp",
                                     "\"nothing.bmp\".*interface.PCK.*is not in the pack"},
                             Missing{"\\absent.pck", "levelload.bmp",
                                     "\"levelload.bmp\".*absent.pck.*cannot be read"}})
        EXPECT_THAT([&] { files.ReadEntry(m.pack, m.entry); },
                    ThrowsMessage<FatalError>(ContainsRegex(m.message)))
            << m.pack << " " << m.entry;
}

TEST_F(PackPicturesTest, AMissingPictureIsFatalNamingPackAndEntry) {
    PackPictures source(files);
    AssetCatalogue c;
    SpriteSizes sizes;
    // The fixture's interface.PCK holds only minimap11.bmp and levelload.bmp, so the load must
    // stop at levelloadbar.bmp.
    EXPECT_THAT([&] { LoadStartupSurfaces(c, source, sizes); },
                ThrowsMessage<FatalError>(ContainsRegex("levelloadbar.bmp.*interface.PCK")));
    // Nothing extracted before the missing picture is left behind.
    EXPECT_TRUE(fs::is_empty(files.Packer.TempDirectory()));
}

} // namespace
