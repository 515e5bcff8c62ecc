#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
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

// Decodes a picture file (BMP, PNG, JPEG) into `image`. Returns why, naming the file and what
// is wrong, when it cannot be read; nothing when it was.
std::optional<std::string> ReadImageFile(const std::filesystem::path& path, RgbImage& image);
// The same from the bytes of a picture file in memory; `name` (its file name) chooses the
// decoder and names the picture in what is returned.
std::optional<std::string> ReadImageData(const std::filesystem::path& name, std::string_view bytes,
                                         RgbImage& image);

// Writes a picture as PNG. Returns why, naming the file, when it cannot be written.
std::optional<std::string> WritePngFile(const std::filesystem::path& path, const RgbImage& image);

} // namespace zelk
