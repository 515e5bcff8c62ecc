#pragma once
#include "render/graphics.h"
#include "world/form1.h"

namespace zelk {

// The frame of a title letter in "briefingtitleletters.bmp": "A" 4 .. "Z" 29; any other
// character 0, which draws nothing and leaves a gap.
Integer TitleLetterIndex(char c);

// One frame of the briefing: the level's text scrolls up a pixel under the title band; when
// its last line reaches y = 200 the element-selection screen follows.
void DrawBriefingScreen(Form1& f, Graphics& graphics);

// Starts the epilogue of the arc just finished, from its first position.
void BeginEpilogue(Form1& f);
// One frame of the epilogue; after 990 frames it hands over to the credits.
void DrawEpilogueScreen(Form1& f, Graphics& graphics);
// The end of the epilogue, by its scroll or by Esc: the credits begin.
void EndEpilogue(Form1& f, Graphics& graphics);

// Opens the credits from their first row, over a black screen.
void StartCredits(Form1& f, Graphics& graphics);
// One frame of the credits: "credits.bmp" scrolls up a row a frame; after 2630 frames the
// menu returns.
void DrawCreditsScreen(Form1& f, Graphics& graphics);

} // namespace zelk
