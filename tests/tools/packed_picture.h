// Pictures as the game gets them: extracted from their pack in the installation directory with
// the game's pack reader, and BMPs decoded the way its loader expects them.
#pragma once
#include "pack/power_packer.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace zelk::test {

// A decoded 24-bit BMP, rows top to bottom, RGB.
struct Bmp {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;

    bool Key(int x, int y) const {
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return p[0] == 0 && p[1] == 0 && p[2] == 0;
    }
    // Colour-key pixels in the columns [x0, x1).
    int KeyPixels(int x0, int x1) const {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = x0; x < x1; ++x)
                n += Key(x, y);
        return n;
    }
    // Drawn (not colour-key) pixels in the columns [x0, x1).
    int Drawn(int x0, int x1) const { return (x1 - x0) * height - KeyPixels(x0, x1); }
    // Pixels that differ between frames a and b (0-based) of width w.
    int Differing(int w, int a, int b) const {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < w; ++x)
                n += std::memcmp(&rgb[(static_cast<size_t>(y) * width + a * w + x) * 3],
                                 &rgb[(static_cast<size_t>(y) * width + b * w + x) * 3], 3) != 0;
        return n;
    }
};

inline uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

// Decodes a BMP as the game's loader expects it: 24-bit, bottom-up, uncompressed.
inline std::optional<Bmp> DecodeBmp(const std::vector<uint8_t>& b, std::string& why) {
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        why = "not a BMP";
        return std::nullopt;
    }
    uint32_t offset = Le32(b, 10);
    int32_t w = static_cast<int32_t>(Le32(b, 18)), h = static_cast<int32_t>(Le32(b, 22));
    uint16_t bpp = b[28] | b[29] << 8;
    if (bpp != 24 || Le32(b, 30) != 0 || w <= 0 || h <= 0) {
        why = "not a 24-bit bottom-up uncompressed BMP";
        return std::nullopt;
    }
    size_t row = (static_cast<size_t>(w) * 3 + 3) & ~size_t(3);
    if (b.size() < offset + row * h) {
        why = "truncated";
        return std::nullopt;
    }
    Bmp bmp{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &b[offset + row * (h - 1 - y) + x * 3]; // BGR
            uint8_t* q = &bmp.rgb[(static_cast<size_t>(y) * w + x) * 3];
            q[0] = p[2], q[1] = p[1], q[2] = p[0];
        }
    return bmp;
}

// The bytes of an entry of a pack in the installation directory; nullopt when it is missing.
inline std::optional<std::vector<uint8_t>> ReadPackedFile(const std::string& pack,
                                                          const std::string& name) {
    PowerPacker packer;
    std::filesystem::path file =
        packer.LoadFromPack(std::filesystem::path(ZELK_GAME_DIR) / pack, name);
    if (file.empty() || !std::filesystem::is_regular_file(file)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    return bytes;
}

// A BMP entry of a pack in the installation directory, decoded; `why` says what is wrong.
inline std::optional<Bmp> ReadPackedBmp(const std::string& pack, const std::string& name,
                                        std::string& why) {
    auto bytes = ReadPackedFile(pack, name);
    if (!bytes) {
        why = "missing";
        return std::nullopt;
    }
    return DecodeBmp(*bytes, why);
}

} // namespace zelk::test
