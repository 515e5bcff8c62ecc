#pragma once
#include "render/graphics.h"
#include "world/form1.h"

namespace zelk {

// The minimap's screen coordinate of a map coordinate plus an offset: v x 100 / kMapSize + offset,
// to the nearest integer (formed in 32 bits, so no map coordinate overflows).
Long MiniMapCoordinate(Long v, Long offset);

// The interface panel of a frame in which the map is shown: the panel and its manastone
// button (while PanelVisible), the mana meter, the minimap and the inventory strip (while
// PanelVisible).
void DrawInterface(Form1& f, Graphics& graphics);
// The presses of this frame's clicks, drawn once right after them (and cleared): the
// manastone button in its pressed frame while StoneButtonFlash, then the SHIFT drag box
// while DragBoxShown.
void DrawPanelPresses(Form1& f, Graphics& graphics);
// The inventory arrows, four icons from InvFirst and their counts; a pressed arrow shows for
// one frame.
void DrawInventory(Form1& f, Graphics& graphics);
// The player's mana and its cap as numbers beside the mana meter, in the current font: the
// readout that the preferences switch on. The panel without it is the original's.
constexpr Long kManaReadoutX = 600, kManaReadoutY = 480;
void DrawManaReadout(const Form1& f, Graphics& graphics);
// The minimap with the citadels, manastones and elements of both sides, and the outline of
// the view a click would choose while the pointer is on it.
void DrawMiniMap(const Form1& f, Graphics& graphics);

// One frame of the collision overlay's fade in or out, while CollisionFading and the option
// OptIndicatorAlpha is on; a fade lasts 15 frames and ends at alpha 140.
void BPIFade(Form1& f);

} // namespace zelk
