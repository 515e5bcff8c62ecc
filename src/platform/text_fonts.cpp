/*
 * Turns text into masks of one opacity byte per pixel, keeping opened fonts and finished masks for
 * reuse. SelectFont sets the current font and Render draws with it, so until a SelectFont succeeds
 * Render gives the empty mask. Fonts stay open until the renderer is destroyed, which keeps the
 * font pointers in the mask keys valid.
 */
#include "platform/text_fonts.h"

#include "platform/font_files.h"

#include <SDL_ttf.h>

namespace zelk {

namespace {

constexpr size_t kCachedMasks = 256;

} // namespace

TtfTextRenderer::TtfTextRenderer() : ready_(TTF_Init() == 0) {}

TtfTextRenderer::~TtfTextRenderer() {
    // The fonts have to be closed before TTF_Quit shuts the library down.
    for (auto& [key, font] : fonts_)
        TTF_CloseFont(font);
    if (ready_) TTF_Quit();
}

std::string TtfTextRenderer::FindFontFile(std::string_view name, std::string& family) {
    const FontStandIn* s = StandInFor(name);
    const std::string_view pattern = s ? s->Pattern : name;
    // The family is what precedes the first colon: "Sans:bold" gives "Sans", and a pattern without
    // a colon is taken whole.
    family = pattern.substr(0, pattern.find(':'));
    return zelk::FindFontFile(pattern);
}

// Returns nullopt on success; on failure the font selected before stays current.
std::optional<std::string> TtfTextRenderer::SelectFont(std::string_view name, int points) {
    auto key = std::pair{std::string(name), points};
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        current_ = it->second;
        return std::nullopt;
    }
    if (!ready_) {
        return std::string("Text cannot be drawn: ") + TTF_GetError();
    }
    std::string family;
    std::string file = FindFontFile(name, family);
    if (file.empty()) {
        std::string package;
        if (const FontStandIn* s = StandInFor(name))
            package = " (Debian package " + std::string(s->Package) + ")";
        return "The font " + family + package + " for \"" + std::string(name) +
               "\" is not installed.";
    }
    // At 96 dots per inch, 12 points come to 16 pixels.
    TTF_Font* font = TTF_OpenFontDPI(file.c_str(), points, 96, 96);
    if (!font) {
        return "The font file " + file + " cannot be opened: " + TTF_GetError();
    }
    fonts_[key] = font;
    current_ = font;
    return std::nullopt;
}

// The result refers into the cache, which a later call may clear, so it must be used or copied
// before the next Render.
const TextMask& TtfTextRenderer::Render(std::string_view text) {
    if (!current_ || text.empty()) return none_;
    if (auto it = masks_.find(std::pair{current_, text}); it != masks_.end()) return it->second;
    // Held to a few hundred lines; a full cache starts again.
    if (masks_.size() >= kCachedMasks) masks_.clear();
    std::string s(text);
    SDL_Surface* glyphs =
        TTF_RenderUTF8_Blended(current_, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return none_;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(glyphs);
    if (!argb) return none_;
    TextMask mask;
    mask.Width = argb->w;
    mask.Height = argb->h;
    mask.Coverage.resize(static_cast<size_t>(argb->w) * argb->h);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped by pitch, in bytes, since a surface row may be padded beyond its
        // pixels.
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                      static_cast<size_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            mask.Coverage[static_cast<size_t>(y) * argb->w + x] =
                static_cast<uint8_t>(row[x] >> 24);
    }
    SDL_FreeSurface(argb);
    return masks_.emplace(std::pair{current_, std::move(s)}, std::move(mask)).first->second;
}

} // namespace zelk
