#pragma once
#include "render/graphics.h"
#include "world/form1.h"

namespace zelk {

// The screen point of an element's centre: its position plus half its type's standing
// picture (integer halves), minus the view's top-left corner.
struct ScreenPoint {
    Long X = 0, Y = 0;
};
ScreenPoint ElementCentre(const Form1& f, const ElementRecord& e);

// The direction ring of an attack: the heading from the target's position to the
// attacker's, to the nearest degree, in whole steps of 45 degrees (0 to 8).
Integer IndicatorDirection(Long targetX, Long targetY, Long elementX, Long elementY);

// Circles under the player's selected elements; with OptIndicatorAlpha they are blended by
// their pulse (SelectAnim).
void DrawSelectionCircles(const Form1& f, Graphics& graphics);
// With OptIndicatorAlpha, moves the pulse of every circle that DrawSelectionCircles shows one
// step up towards 250 or down below 80, where it turns.
void AdvanceSelectionPulse(Form1& f);
// A direction ring under every attacking element of both sides, one for each attack.
void DrawFightingIndicator(const Form1& f, Graphics& graphics);
// The placement previews at the pointer: a summon, a move of the selected element or a
// manastone, each showing whether the collision test lets it fit.
void DrawCollisionSquare(const Form1& f, Graphics& graphics);

} // namespace zelk
