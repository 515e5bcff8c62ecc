#include "../shell/file_size_limit.h"
#include "platform/image_file.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <unistd.h>
#include <vector>

namespace zelk {
namespace {

namespace fs = std::filesystem;

// A 24-bit bottom-up bitmap header for w x h pixels, with `rows` rows of pixel data after it.
std::vector<uint8_t> Bitmap(int32_t w, int32_t h, int rows) {
    const uint32_t stride = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
    std::vector<uint8_t> b(54, 0);
    auto put32 = [&b](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, 54 + stride * rows);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(w));
    put32(22, static_cast<uint32_t>(h));
    b[26] = 1;
    b[28] = 24;
    b.resize(54 + static_cast<size_t>(stride) * rows, 0x80);
    return b;
}

class ImageFileTest : public ::testing::Test {
  protected:
    fs::path dir_ = fs::temp_directory_path() / ("zelk-image-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir_); }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return dir_ / name;
    }
};

TEST_F(ImageFileTest, APngIsWrittenWholeOrNotAtAll) {
    RgbImage image;
    image.Width = 64, image.Height = 48;
    image.Pixels.resize(64 * 48 * 3);
    std::mt19937 noise(7); // incompressible: the file is larger than the limit below
    for (uint8_t& p : image.Pixels)
        p = static_cast<uint8_t>(noise());
    ASSERT_EQ(WritePngFile(dir_ / "shot.png", image), std::nullopt);
    RgbImage back;
    ASSERT_EQ(ReadImageFile(dir_ / "shot.png", back), std::nullopt);
    EXPECT_EQ(back.Pixels, image.Pixels);

    // A full disk, as a file size limit makes it: the failure is told and no file is left.
    FileSizeLimit fullDisk(1000);
    ASSERT_TRUE(fullDisk.Set());
    auto error = WritePngFile(dir_ / "full.png", image);
    fullDisk.Lift();
    ASSERT_TRUE(error);
    EXPECT_NE(error->find((dir_ / "full.png").string() + " was not saved"), std::string::npos)
        << *error;
    EXPECT_FALSE(fs::exists(dir_ / "full.png"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1); // only shot.png
}

TEST_F(ImageFileTest, ABitmapReadsAtItsSize) {
    RgbImage image;
    std::optional<std::string> error = ReadImageFile(Write("strip.bmp", Bitmap(5, 3, 3)), image);
    ASSERT_FALSE(error) << *error;
    EXPECT_EQ(image.Width, 5);
    EXPECT_EQ(image.Height, 3);
    EXPECT_EQ(image.Pixels.size(), 5u * 3 * 3);
}

TEST_F(ImageFileTest, AHeaderClaimingAHugePictureIsRefusedBeforeDecoding) {
    // 100,000 x 20,000 pixels claimed by a file of a few rows: decoding it would allocate
    // gigabytes.
    RgbImage image;
    fs::path file = Write("map.bmp", Bitmap(100000, 20000, 1));
    std::optional<std::string> error = ReadImageFile(file, image);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find(file.string()), std::string::npos) << *error;
    EXPECT_NE(error->find("100000 x 20000"), std::string::npos) << *error;
}

TEST_F(ImageFileTest, ABitmapNameIsNeverDecodedAsAnotherFormat) {
    // Contents of another format under a bitmap's name are not a bitmap.
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>";
    RgbImage image;
    std::optional<std::string> error =
        ReadImageFile(Write("cursor1.bmp", {svg.begin(), svg.end()}), image);
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->empty());
}

} // namespace
} // namespace zelk
