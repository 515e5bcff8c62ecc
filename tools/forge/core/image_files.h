#pragma once
#include "canvas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace forge {

// How a picture's transparent pixels become bytes.
enum class Keying {
    // Sprites: pixels under half coverage become pure black (the colour key); drawn pixels so
    // dark that 5-6-5 conversion would make them black are lifted to the darkest visible colour.
    ColourKey,
    // Opaque pictures: composited over black as they are.
    Opaque,
};

// The 8-bit RGB bytes of a canvas, rows top to bottom.
std::vector<uint8_t> ToRgb8(const Canvas& canvas, Keying keying);

// A Windows BMP: 24-bit, bottom-up, uncompressed.
std::vector<uint8_t> EncodeBmp24(const Canvas& canvas, Keying keying);
// PNG and JPEG through SDL2_image. Returns an empty vector on failure.
std::vector<uint8_t> EncodePng(const Canvas& canvas);
// A PNG that keeps the canvas's transparency (the desktop icon).
std::vector<uint8_t> EncodePngWithAlpha(const Canvas& canvas);
std::vector<uint8_t> EncodeJpeg(const Canvas& canvas, int quality);

// Writes bytes to a file only when they differ from what is there, so that unchanged pictures
// keep their time stamps. Returns false on a write error.
bool WriteFileIfChanged(const std::string& path, const std::vector<uint8_t>& bytes);

// Decodes a BMP written by EncodeBmp24 back into a canvas (for checks and contact sheets).
Canvas DecodeBmp24(const std::vector<uint8_t>& bytes);

} // namespace forge
