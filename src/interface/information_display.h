#pragma once
#include "render/graphics.h"
#include "world/form1.h"

#include <string_view>

namespace zelk {

// The width of a meter's fill: W - nearest(W - W / (m / v)) in single precision for a
// value v above 0 of maximum m, held to 0..W (a maximum of 0, or a value above it, shows the
// full meter); 0 for v <= 0.
Long MeterFillWidth(Long W, Single v, Single m);

// Draws a meter at (x, y): the background, then the fill cut to MeterFillWidth.
void DrawMeter(Graphics& graphics, std::string_view background, std::string_view fill, Long x,
               Long y, Single v, Single m);

// Draws text in "Lucida Blackletter" 12 twice: black at the first point, then white at the
// second.
void DrawShadowText(DisplayDevice& d, Long blackX, Long blackY, Long whiteX, Long whiteY,
                    std::string_view text);

// The defence, life and evasion meters and the attack kind of an element of a side (1 the
// player's pictures, 2 the computer's) at screen point (x, y).
void ShowElementBars(Graphics& graphics, const ElementRecord& e, int side, Long x, Long y);
// One life meter and its number at (x, y), with the pictures of side 1 or 2.
void ShowBuildingBars(Graphics& graphics, Integer life, Integer maxLife, int side, Long x, Long y);

// The bars of what the pointing state says lies under the pointer, each at that thing's
// screen position; none while the view is dragged on the minimap.
void DrawPointerBars(const Form1& f, Graphics& graphics);

// The one-line hints of the pending command at (10, 490).
void WriteCues(const Form1& f, Graphics& graphics);
// The name of the enemy thing under the pointer at (600, 450).
void WriteHighlights(const Form1& f, Graphics& graphics);

} // namespace zelk
