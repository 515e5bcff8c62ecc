#include "text.h"

#include "platform/font_files.h"

#include <SDL_ttf.h>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace forge {

namespace {

// Fonts opened once per process; the forge is a short-lived tool, so they stay open.
std::mutex& FontMutex() {
    static std::mutex m;
    return m;
}

TTF_Font* OpenFont(const std::string& file, int size) {
    // Never destroyed, so the open fonts stay reachable until the process ends.
    static auto& fonts = *new std::map<std::pair<std::string, int>, TTF_Font*>;
    if (!TTF_WasInit()) TTF_Init();
    auto key = std::make_pair(file, size);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    fonts[key] = font;
    return font;
}

} // namespace

std::string FindFont(const std::string& pattern) {
    std::lock_guard lock(FontMutex());
    // fontconfig's configuration is released at exit, so leak checkers see a clean end.
    static const bool finiAtExit = (std::atexit([] { FcFini(); }), true);
    (void)finiAtExit;
    // The caller checks that the font found is the one it wants.
    return zelk::FindFontFile(pattern, false);
}

void MeasureText(const std::string& fontFile, int pixelSize, const std::string& text, int& width,
                 int& height) {
    std::lock_guard lock(FontMutex());
    width = height = 0;
    if (TTF_Font* font = OpenFont(fontFile, pixelSize))
        TTF_SizeUTF8(font, text.c_str(), &width, &height);
}

int DrawText(Canvas& canvas, const std::string& fontFile, int pixelSize, float x, float y,
             const std::string& text, Rgba colour) {
    if (text.empty()) return 0;
    std::lock_guard lock(FontMutex());
    TTF_Font* font = OpenFont(fontFile, pixelSize);
    if (!font) return 0;
    SDL_Surface* glyphs = TTF_RenderUTF8_Shaded(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                SDL_Color{0, 0, 0, 255});
    if (!glyphs) return 0;
    // Shaded rendering gives an 8-bit surface whose palette index is the coverage.
    const auto* pixels = static_cast<const uint8_t*>(glyphs->pixels);
    const SDL_Palette* palette = glyphs->format->palette;
    for (int gy = 0; gy < glyphs->h; ++gy)
        for (int gx = 0; gx < glyphs->w; ++gx) {
            uint8_t index = pixels[gy * glyphs->pitch + gx];
            float coverage = palette ? palette->colors[index].r / 255.0f : index / 255.0f;
            canvas.Blend(static_cast<int>(x) + gx, static_cast<int>(y) + gy, colour, coverage);
        }
    int width = glyphs->w;
    SDL_FreeSurface(glyphs);
    return width;
}

} // namespace forge
