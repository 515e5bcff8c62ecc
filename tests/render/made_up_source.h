#pragma once
// A picture source for tests: makes each pack entry on demand as a small picture, the way a
// pack reader would extract it, and records the order of the requests.
#include "render/asset_catalogue.h"

#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace zelk::test_support {

namespace fs = std::filesystem;

// Writes a 24-bit bottom-up BMP of one colour.
inline void WriteBmp(const fs::path& path, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    int rowBytes = (w * 3 + 3) & ~3;
    uint32_t size = 54 + static_cast<uint32_t>(rowBytes * h);
    std::vector<uint8_t> out(size, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    out[0] = 'B', out[1] = 'M';
    put32(2, size), put32(10, 54), put32(14, 40), put32(18, static_cast<uint32_t>(w));
    put32(22, static_cast<uint32_t>(h)), out[26] = 1, out[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t at = 54 + static_cast<size_t>(y * rowBytes + x * 3);
            out[at] = b, out[at + 1] = g, out[at + 2] = r;
        }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), size);
}

// A picture source that makes each entry on demand, as a pack reader would extract it, and
// records the order of the requests. Sizes depend on the name, except where a test sets one.
class MadeUpSource : public AssetSource {
  public:
    explicit MadeUpSource(fs::path dir) : dir_(std::move(dir)) { fs::create_directories(dir_); }
    // Makes the entry as a file and gives its path.
    fs::path Extract(std::string_view pack, std::string_view entry) {
        requests.push_back(std::string(pack) + ":" + std::string(entry));
        fs::path file = dir_ / ("extract" + std::to_string(requests.size()) + ".tmp");
        auto it = sizes.find(std::string(entry));
        if (corrupt == entry) {
            std::ofstream(file) << "not a picture";
        } else if (entry.ends_with(".jpg")) {
            SDL_Surface* s =
                SDL_CreateRGBSurfaceWithFormat(0, 1500, 1500, 24, SDL_PIXELFORMAT_RGB24);
            // A map with a pattern, so that a moved view shows.
            for (int y = 0; y < 1500; ++y)
                for (int x = 0; x < 1500; ++x) {
                    auto* px = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 3;
                    bool stripe = (x / 50 + y / 50) % 2 == 0;
                    px[0] = static_cast<uint8_t>(mapColour >> 16);
                    px[1] = static_cast<uint8_t>(stripe ? mapColour >> 8 : 0xFF);
                    px[2] = static_cast<uint8_t>(mapColour);
                }
            IMG_SaveJPG(s, file.c_str(), 90);
            SDL_FreeSurface(s);
        } else {
            int w = it != sizes.end() ? it->second.first : 10 + static_cast<int>(entry.size());
            int h = it != sizes.end() ? it->second.second : 5 + static_cast<int>(entry.size() % 7);
            auto colour = colours.find(std::string(entry));
            uint32_t c = colour != colours.end() ? colour->second : 0xFFFFFF;
            WriteBmp(file, w, h, static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                     static_cast<uint8_t>(c));
        }
        extracted.push_back(file);
        return file;
    }
    std::string ReadEntry(std::string_view pack, std::string_view entry) override {
        std::ifstream in(Extract(pack, entry), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void KillTempFiles() override {
        for (const fs::path& f : extracted)
            fs::remove(f);
        extracted.clear();
    }
    std::vector<std::string> requests;
    std::vector<fs::path> extracted;
    std::map<std::string, std::pair<int, int>> sizes;
    std::map<std::string, uint32_t> colours; // 0xRRGGBB; white unless set
    std::string corrupt;
    uint32_t mapColour = 0xC86432;

  private:
    fs::path dir_;
};

} // namespace zelk::test_support
