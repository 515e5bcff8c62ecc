#pragma once
#include "render/graphics.h"
#include "world/form1.h"

namespace zelk {

// The three buttons of each stock column of the element screen.
enum class ColumnButton { Death, Life, Take };

// The x range (bounds included) of a button of column c = 1 (Fire), 2 (Water), 3 (Earth);
// the buttons lie in the band 257 < y <= 383. Neighbouring ranges overlap.
struct ButtonRange {
    Long Left, Right;
};
ButtonRange ColumnButtonRange(int column, ColumnButton button);

// True when the stocks are used up, so that OK is accepted: every stock below 1.
bool StocksUsedUp(const WorldState& w);

// A button of column c pressed: the Death or Life transformation or the Take of one base
// element of the column's stock (cues 3, 4, 5 when refused), with its click sound.
void PressColumnButton(Form1& f, int column, ColumnButton button);
// OK pressed: accepted once the stocks are used up; the carries become the next screen's
// powers and the battle starts.
void PressElementScreenOk(Form1& f, DisplayDevice& d);

// The element screen's branch of the mouse commands, on the frame in which a left press is
// counted: every button under the pointer is pressed (Death, Life, Take), then OK.
void ElementScreenPress(Form1& f, Graphics& graphics);

} // namespace zelk
