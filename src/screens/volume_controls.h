#pragma once
#include "render/graphics.h"
#include "screens/menu.h"

#include <span>

namespace zelk {

// The music and effects volumes on the options page, beyond the original page: a minus and a
// plus button for each, around a strip that shows the level in steps of ten. They lie in the
// page's left column, which none of its toggles or its OK button uses.

// The buttons in the order music down, music up, effects down, effects up.
std::span<const MenuButton> VolumeButtons();
// The button under (x, y), or -1.
int VolumeButtonAt(Integer x, Integer y);

struct Volumes {
    int Music = 100, Effects = 100; // 0..100

    bool operator==(const Volumes&) const = default;
};
// The volumes after a press on button `button`: ten more or less, kept within 0..100.
Volumes StepVolumes(Volumes v, int button);

// Where the level strips are drawn, music then effects, and their frame width.
struct LevelStrip {
    Integer DrawX, DrawY;
};
inline constexpr LevelStrip kVolumeLevels[] = {{58, 228}, {58, 298}};
inline constexpr Integer kVolumeLevelWidth = 62;

// Draws the buttons (highlighted under the pointer) and the two levels over the options page.
void DrawVolumeControls(Graphics& graphics, Volumes v, Integer mouseX, Integer mouseY);

} // namespace zelk
