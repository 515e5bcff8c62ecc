#pragma once
#include "render/graphics.h"
#include "screens/menu.h"
#include "world/difficulty.h"

#include <span>

namespace zelk {

// The difficulty on the options page, below the volumes in the page's left column: the
// volumes' minus (easier) and plus (harder) buttons around the difficulty's name.

// The buttons in the order easier, harder.
std::span<const MenuButton> DifficultyButtons();
// The button under (x, y), or -1.
int DifficultyButtonAt(Integer x, Integer y);
// The difficulty after a press on button `button`, kept within Easy..Hard.
DifficultyLevel StepDifficulty(DifficultyLevel level, int button);

// Where the name is written, under its caption.
inline constexpr Integer kDifficultyNameX = 58, kDifficultyNameY = 370;
inline constexpr Integer kDifficultyCaptionX = 56, kDifficultyCaptionY = 346;

// Draws the caption, the buttons (highlighted under the pointer) and the name over the
// options page, in the cream of the page's own captions.
void DrawDifficultyControls(Graphics& graphics, DifficultyLevel level, Integer mouseX,
                            Integer mouseY);

} // namespace zelk
