#pragma once
#include "canvas.h"

#include <string>

namespace forge {

// The file of an installed font found through fontconfig by a pattern such as
// "DejaVu Serif:bold" or "Blankenburg"; empty when nothing matches.
std::string FindFont(const std::string& pattern);

// Draws text with its top-left at (x, y), antialiased, in the font of `fontFile` at `pixelSize`.
// Returns the width drawn. Text is drawn by SDL2_ttf into coverage and blended in `colour`.
int DrawText(Canvas& canvas, const std::string& fontFile, int pixelSize, float x, float y,
             const std::string& text, Rgba colour);
// The width and height the text would take.
void MeasureText(const std::string& fontFile, int pixelSize, const std::string& text, int& width,
                 int& height);

} // namespace forge
