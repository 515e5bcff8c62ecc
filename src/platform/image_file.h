#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// A decoded picture: 24-bit RGB rows, red first, no padding.
struct RgbImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;
};

// Decodes a picture file (BMP, PNG, JPEG). False with `error` naming the file and what is
// wrong when it cannot be read.
bool ReadImageFile(const std::filesystem::path& path, RgbImage& image, std::string& error);
// The same from the bytes of a picture file in memory; `name` (its file name) chooses the
// decoder and names the picture in `error`.
bool ReadImageData(const std::filesystem::path& name, std::string_view bytes, RgbImage& image,
                   std::string& error);

// Writes a picture as PNG; false with `error` naming the file when it cannot be written.
bool WritePngFile(const std::filesystem::path& path, const RgbImage& image, std::string& error);

} // namespace zelk
