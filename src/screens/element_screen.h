#pragma once
#include "core/data_source.h"
#include "render/graphics.h"
#include "world/form1.h"

namespace zelk {

// Reads the element screen's texts from the directory "Descriptions" of the installation
// directory: "0.txt" .. "15.txt" (every line but the last is shown) and "buttons.txt" (two
// lines for each element button). A missing file raises FatalError naming it.
void LoadDescriptions(ScreensState& s, InstalledFiles& files);

// The description index of a pointer position: the last area that holds it, 0 for none.
int DescriptionIndexAt(const WorldState& w, Long x, Long y);
// Takes the bar of a Life or Death meter of `height` rows from this row down: the share of
// the maximum the power holds, from the bottom, held to 0..height.
Long MeterBarTop(Long height, Integer max, Integer power);

// One frame of the element-selection screen.
void DrawElementsScreen(Form1& f, Graphics& graphics);
// Its parts: the Life and Death meters and their numbers, the inventory made so far, the
// description of what the pointer is over.
void DrawLDMeters(const Form1& f, Graphics& graphics);
void DrawElementScreenInventory(const Form1& f, Graphics& graphics);
void CheckElementScreenMouseOvers(const Form1& f, Graphics& graphics);
void ShowDescription(const Form1& f, DisplayDevice& d, int N);

} // namespace zelk
