#include "../render/made_up_source.h"
#include "shell/pack_pictures.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

using namespace zelk;
namespace fs = std::filesystem;

namespace {

class PackPicturesTest : public TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        // The pictures of two packs, made by a picture source and packed with the reader.
        test_support::MadeUpSource made(dir_ / "made");
        auto pack = [&](const char* packName, std::vector<const char*> entries) {
            PowerPacker builder;
            for (const char* e : entries)
                builder.ImportFromDisk(made.Extract(packName, e), e);
            ASSERT_TRUE(builder.SavePack(dir_ / packName));
        };
        pack("interface.PCK", {"minimap11.bmp", "levelload.bmp"});
        pack("maps.pck", {"map3.jpg"});
        f = std::make_unique<Form1>();
        f->AppPath = dir_;
        f->Packer.SetAppDirectory(dir_);
    }
    std::unique_ptr<Form1> f;
};

TEST_F(PackPicturesTest, TheMapGroupLeavesNoExtractedFileBehind) {
    PackPictures source(*f);
    AssetCatalogue c;
    Rect view;
    LoadMapSurfaces(c, source, view, "map3.jpg", 2, 3);
    EXPECT_EQ(view.Right, 1500);
    EXPECT_EQ(c.MinimapName, "minimap11.bmp");
    EXPECT_FALSE(c.Minimap.Empty());
    fs::path temp = f->Packer.TempDirectory();
    ASSERT_FALSE(temp.empty());
    EXPECT_TRUE(fs::is_empty(temp));
    EXPECT_FALSE(fs::exists(dir_ / "map.bmp")); // the map is decoded in memory
}

TEST_F(PackPicturesTest, AMissingPictureEndsTheProgramNamingPackAndEntry) {
    PackPictures source(*f);
    AssetCatalogue c;
    SpriteSizes sizes;
    EXPECT_EXIT(LoadStartupSurfaces(c, source, sizes), ::testing::ExitedWithCode(1),
                "levelloadbar.bmp.*interface.PCK");
}

} // namespace
