/*
 * Turns canvases of float colours into file bytes and reads its own BMPs back. BMP is built by
 * hand on top of ToRgb8, where the colour key is decided; PNG and JPEG go through EncodeWith,
 * which lends the pixels to SDL and collects what its writer produces. The encoders work in memory
 * and return the bytes, with an empty vector as the sign of failure from the SDL ones. Disk output
 * is left to WriteFileIfChanged.
 */
#include "image_files.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace forge {

namespace {

// Out-of-range values are clamped before scaling, so they cannot wrap round in the byte. 0.5 gives
// 127.5, which rounds to 128.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Low byte first, as BMP headers want it: 0x1234 is stored as 34 12.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(v & 0xFF);
    out.push_back(v >> 8);
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back((v >> (8 * i)) & 0xFF);
}

// The 8-bit RGBA bytes of a canvas with its transparency, rows top to bottom.
std::vector<uint8_t> ToRgba8(const Canvas& canvas) {
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(canvas.Width()) * canvas.Height() * 4);
    auto byte = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const Rgba& p = canvas.At(x, y);
            // Colour is not multiplied by alpha here, because PNG stores the two separately.
            for (float v : {p.r, p.g, p.b, p.a})
                out.push_back(byte(v));
        }
    return out;
}

// Runs an SDL_image writer into memory, on the opaque picture or on one with transparency.
template <typename Save>
std::vector<uint8_t> EncodeWith(const Canvas& canvas, Save save, bool alpha = false) {
    std::vector<uint8_t> pixels = alpha ? ToRgba8(canvas) : ToRgb8(canvas, Keying::Opaque);
    // The surface borrows the pixel buffer without copying it, so the vector must live until
    // SDL_FreeSurface. Rows are packed without padding, which is why the pitch is just width times
    // bytes per pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), canvas.Width(), canvas.Height(), alpha ? 32 : 24,
        canvas.Width() * (alpha ? 4 : 3), alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    std::vector<uint8_t> out;
    if (!surface) return out;
    // SDL's memory streams have a fixed size, so a temporary file takes output whose length is not
    // known beforehand. SDL_TRUE lets SDL_RWclose close it too.
    SDL_RWops* rw = SDL_RWFromFP(tmpfile(), SDL_TRUE);
    if (rw && save(surface, rw) == 0) {
        // The writer leaves the position at the end of its output, which gives the size. This
        // needs the stream still open, hence the 0 passed to the IMG_Save functions.
        Sint64 size = SDL_RWtell(rw);
        SDL_RWseek(rw, 0, RW_SEEK_SET);
        out.resize(static_cast<size_t>(size));
        if (SDL_RWread(rw, out.data(), 1, out.size()) != out.size()) out.clear();
    }
    if (rw) SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    return out;
}

} // namespace

std::vector<uint8_t> ToRgb8(const Canvas& canvas, Keying keying) {
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(canvas.Width()) * canvas.Height() * 3);
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const Rgba& p = canvas.At(x, y);
            if (keying == Keying::ColourKey) {
                if (p.a < 0.5f) {
                    out.insert(out.end(), {0, 0, 0});
                    continue;
                }
                // Drawn pixels keep their colour, at least the darkest one that survives 5-6-5.
                uint8_t r = ToByte(p.r), g = ToByte(p.g), b = ToByte(p.b);
                // The lift applies when all three channels would vanish: (5, 3, 7) becomes (8, 4,
                // 8), while (5, 3, 9) stays because its blue survives as 1.
                if ((r >> 3) == 0 && (g >> 2) == 0 && (b >> 3) == 0) r = 8, g = 4, b = 8;
                out.insert(out.end(), {r, g, b});
            } else {
                out.insert(out.end(), {ToByte(p.r * p.a), ToByte(p.g * p.a), ToByte(p.b * p.a)});
            }
        }
    return out;
}

std::vector<uint8_t> EncodeBmp24(const Canvas& canvas, Keying keying) {
    const int w = canvas.Width(), h = canvas.Height();
    // Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and are stored as 16,
    // while 4 pixels fill 12 exactly.
    const int rowBytes = (w * 3 + 3) & ~3;
    const uint32_t dataSize = static_cast<uint32_t>(rowBytes) * h;
    std::vector<uint8_t> rgb = ToRgb8(canvas, keying);
    std::vector<uint8_t> out;
    out.reserve(54 + dataSize);
    out.push_back('B');
    out.push_back('M');
    Put32(out, 54 + dataSize);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(w));
    Put32(out, static_cast<uint32_t>(h)); // positive height: bottom-up rows
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0); // no compression
    Put32(out, dataSize);
    Put32(out, 2835); // 72 dpi
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        const uint8_t* row = rgb.data() + static_cast<size_t>(y) * w * 3;
        for (int x = 0; x < w; ++x) {
            // BMP stores blue first, so the channels are written in reverse.
            out.push_back(row[x * 3 + 2]);
            out.push_back(row[x * 3 + 1]);
            out.push_back(row[x * 3 + 0]);
        }
        for (int pad = w * 3; pad < rowBytes; ++pad)
            out.push_back(0);
    }
    return out;
}

Canvas DecodeBmp24(const std::vector<uint8_t>& bytes) {
    auto get32 = [&](size_t at) {
        return static_cast<int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                    static_cast<uint32_t>(bytes[at + 3]) << 24);
    };
    // The size test comes before the header reads, which index the vector directly.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return Canvas();
    int w = get32(18), h = get32(22), offset = get32(10);
    int rowBytes = (w * 3 + 3) & ~3;
    // Zero sizes and top-down files, whose height is negative, give an empty canvas, as do files
    // too short for their rows.
    if (w <= 0 || h <= 0 || bytes.size() < static_cast<size_t>(offset) + size_t(rowBytes) * h)
        return Canvas();
    Canvas out(w, h);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = bytes.data() + offset + static_cast<size_t>(h - 1 - y) * rowBytes;
        for (int x = 0; x < w; ++x)
            out.At(x, y) = Rgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3 + 0]);
    }
    return out;
}

std::vector<uint8_t> EncodePng(const Canvas& canvas) {
    return EncodeWith(canvas,
                      [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 0); });
}

std::vector<uint8_t> EncodePngWithAlpha(const Canvas& canvas) {
    return EncodeWith(
        canvas, [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 0); }, true);
}

std::vector<uint8_t> EncodeJpeg(const Canvas& canvas, int quality) {
    return EncodeWith(canvas, [quality](SDL_Surface* s, SDL_RWops* rw) {
        return IMG_SaveJPG_RW(s, rw, 0, quality);
    });
}

// The inner block closes the input before the same path is opened for truncation. True covers both
// a finished write and a file that already matched; a missing file goes straight to writing.
bool WriteFileIfChanged(const std::string& path, const std::vector<uint8_t>& bytes) {
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), {});
            if (old == bytes) return true;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace forge
