#pragma once
// Pieces that several screens share: the carved page frame, button plates, sockets and the
// emblem of the two gods.
#include "style.h"

#include <string>
#include <vector>

namespace forge::screens {

// Material slots used by the page reliefs.
enum PageMaterial {
    kSlate = 0,  // the dark stone of the frames
    kBronze,     // mouldings and rims
    kGold,       // trim, bosses, lettering
    kGlassPanel, // dark glass behind text
    kEnamel,     // blue enamel insets
    kCrimson,    // the dark god's colour
    kDeepStone,  // shadowed recesses
    kParchment,  // light stone/parchment surfaces
    kPageMaterials
};
std::vector<Material> PageMaterials(uint32_t seed);

// The carved outer frame of a page: a raised slate border with a bronze moulding, gold corner
// bosses and a recessed field inside.
void PageFrame(Relief& r, float x0, float y0, float x1, float y1, float border);
// A recessed well with a bronze rim, for a button or meter to sit in.
void Socket(Relief& r, float x0, float y0, float x1, float y1, float rim = 4, float radius = 5);
// A recessed dark-glass panel for text.
void GlassPanel(Relief& r, float x0, float y0, float x1, float y1, float rim = 5);
// A gold boss with a gem at (cx, cy).
void Boss(Relief& r, float cx, float cy, float radius, int gemMaterial = kEnamel);

// The page relief rendered, with the glass panels' inner glow softened.
Canvas RenderPage(const Relief& r, uint32_t seed);

// A two-frame button strip (frame 1 normal, frame 2 highlighted) with its label.
Canvas ButtonStrip(int frameWidth, int height, const std::string& label, int fontSize);
// One button plate face.
Canvas ButtonPlate(int width, int height, const std::string& label, int fontSize, bool lit);

// A gold title in blackletter, centred on cx.
void Title(Canvas& c, float cx, float y, int size, const std::string& text);
// A small caption in the serif face, parchment coloured, centred on cx.
void Caption(Canvas& c, float cx, float y, int size, const std::string& text,
             Rgba colour = Rgb(232, 214, 170));
// Left-aligned serif text with a shadow.
void Label(Canvas& c, float x, float y, int size, const std::string& text,
           Rgba colour = Rgb(232, 214, 170), bool bold = false);

// The emblem of the game: a world orb split between the gold god and the crimson god, ringed by
// the signs of the elements.
void Emblem(Canvas& c, float cx, float cy, float radius, uint32_t seed);

} // namespace forge::screens
