/*
 * Lays out, hit-tests and draws the volume controls of the options page, and works out the volumes
 * after a press. Drawing asks the same hit test that finds a pressed button, so a button lights up
 * exactly where it takes a click. The index from that test goes to StepVolumes, which reads its
 * meaning from the table's order. No volume is kept here: the caller passes them in and stores the
 * result.
 */
#include "screens/volume_controls.h"

#include <algorithm>

namespace zelk {

namespace {

constexpr int kStep = 10;

// The buttons' pictures lie where they take clicks: a plate of 24 x 22 with two pixels
// around it that count as well.
constexpr MenuButton kVolumeButtons[] = {
    {"interface_options_minus.bmp", 24, 22, 30, 228, 28, 55, 226, 252},   // music down
    {"interface_options_plus.bmp", 24, 22, 124, 228, 122, 149, 226, 252}, // music up
    {"interface_options_minus.bmp", 24, 22, 30, 298, 28, 55, 296, 322},   // effects down
    {"interface_options_plus.bmp", 24, 22, 124, 298, 122, 149, 296, 322}, // effects up
};

} // namespace

std::span<const MenuButton> VolumeButtons() {
    return kVolumeButtons;
}

int VolumeButtonAt(Integer x, Integer y) {
    for (size_t i = 0; i < std::size(kVolumeButtons); ++i)
        if (kVolumeButtons[i].InArea(x, y)) return static_cast<int>(i);
    return -1;
}

Volumes StepVolumes(Volumes v, int button) {
    if (button < 0 || button > 3) return v;
    // Indices 0 and 1 are music, 2 and 3 effects, and the even ones lower the level, so the order
    // of kVolumeButtons must not change alone.
    int& level = button < 2 ? v.Music : v.Effects;
    level = std::clamp(level + (button % 2 == 0 ? -kStep : kStep), 0, 100);
    return v;
}

void DrawVolumeControls(Graphics& graphics, Volumes v, Integer mouseX, Integer mouseY) {
    DisplayDevice& d = graphics.Display;
    AssetCatalogue& pictures = graphics.Pictures;
    const int under = VolumeButtonAt(mouseX, mouseY);
    for (size_t i = 0; i < std::size(kVolumeButtons); ++i) {
        const MenuButton& b = kVolumeButtons[i];
        Integer x = b.DrawX, y = b.DrawY;
        BlitFrame(d, pictures.SurfaceOf(b.Picture), pictures.RectOf(b.Picture), x, y,
                  static_cast<int>(i) == under ? 2 : 1, b.FrameWidth, false, true);
    }
    const int levels[] = {v.Music, v.Effects};
    for (size_t i = 0; i < 2; ++i) {
        Integer x = kVolumeLevels[i].DrawX, y = kVolumeLevels[i].DrawY;
        // Frames count from 1 and the division drops the remainder: 0 gives frame 1, 55 gives 6,
        // 100 gives 11.
        const Integer frame = static_cast<Integer>(std::clamp(levels[i], 0, 100) / kStep + 1);
        BlitFrame(d, pictures.SurfaceOf("interface_options_volume.bmp"),
                  pictures.RectOf("interface_options_volume.bmp"), x, y, frame, kVolumeLevelWidth,
                  false, true);
    }
}

} // namespace zelk
