#pragma once
#include "world/map_size.h"

#include <algorithm>

namespace zelk {

// Where the battle interface lies on the 800 x 600 screen, and where a press counts. A press
// range (low, high] excludes its low end, as the click tests count them.

// The interface panel's picture, from this row down.
constexpr Integer kPanelTop = 473;
// A press on the panel: x in (174, 675], y in (494, 600].
constexpr Long kPanelPressLeft = 174, kPanelPressRight = 675, kPanelPressTop = 494;
// Below these rows, with x in (197, 800], a right-click order lies on the shown panel and a
// summon is refused (each command has its own row).
constexpr Long kPanelOrderTop = 479;
constexpr Long kPanelSummonTop = 508;
constexpr Long kPanelCommandLeft = 197;

// The manastone button at (189, 539), frames 76 wide; pressed with x in (188, 265] and y in
// (530, 600].
constexpr Integer kStoneButtonX = 189, kStoneButtonY = 539, kStoneButtonFrame = 76;
constexpr Long kStoneButtonLeft = 188, kStoneButtonRight = 265, kStoneButtonTop = 530;

// The inventory strip: the arrows at (305, 530) and (575, 530), pressed within (304, 341] and
// (574, 611] by (529, 585]; four icons 50 wide from x 345 every 60 at row 530, pressed with
// the edges included.
constexpr Integer kInvArrowLeftX = 305, kInvArrowRightX = 575, kInvRow = 530;
constexpr Integer kInvArrowFrame = 36;
constexpr Long kInvArrowPressTop = 529, kInvArrowPressBottom = 585;
constexpr Integer kInvIconX = 345, kInvIconStep = 60, kInvIconSize = 50;

// The minimap: its frame at (0, 0), the picture at (4, 4), a map pixel shown 1 : 15. A press
// within (2, 113] on both axes moves the view there.
constexpr Integer kMiniMapPictureX = 4, kMiniMapPictureY = 4;
constexpr Long kMiniMapPressLow = 2, kMiniMapPressHigh = 113;
constexpr Long kMiniMapScale = 15;
// The minimap point whose view starts at the map's corner.
constexpr Long kMiniMapViewX = 29, kMiniMapViewY = 23;

// The view a press at minimap point (x, y) moves to: 15 times the point less (29, 23), held
// on the map.
inline Rect MiniMapView(Long x, Long y) {
    Rect v;
    v.Left = std::clamp<Long>((x - kMiniMapViewX) * kMiniMapScale, 0, kMapSize - kViewWidth);
    v.Top = std::clamp<Long>((y - kMiniMapViewY) * kMiniMapScale, 0, kMapSize - kViewHeight);
    v.Right = v.Left + kViewWidth;
    v.Bottom = v.Top + kViewHeight;
    return v;
}

} // namespace zelk
