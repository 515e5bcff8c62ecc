/*
 * Draws the options page's difficulty controls, hit-tests their two buttons and works out the
 * level a press leads to. An index into kDifficultyButtons, 0 for easier and 1 for harder, links
 * these steps: DifficultyButtonAt returns it and StepDifficulty takes it. No state is kept here;
 * the caller passes the level in and has to store the one that comes back.
 */
#include "screens/difficulty_controls.h"

#include "platform/font_files.h"

#include <algorithm>
#include <string>

namespace zelk {

namespace {

// As the volume buttons: a plate of 24 x 22 with two pixels around it that count as well,
// seventy pixels below the effects row.
constexpr MenuButton kDifficultyButtons[] = {
    {"interface_options_minus.bmp", 24, 22, 30, 368, 28, 55, 366, 392},   // easier
    {"interface_options_plus.bmp", 24, 22, 124, 368, 122, 149, 366, 392}, // harder
};

// Blue, green, red: the cream of "Volume", "Music" and "Effects".
constexpr uint32_t kCaptionColour = 0xA0D8E8;

} // namespace

std::span<const MenuButton> DifficultyButtons() {
    return kDifficultyButtons;
}

int DifficultyButtonAt(Integer x, Integer y) {
    for (size_t i = 0; i < std::size(kDifficultyButtons); ++i)
        if (kDifficultyButtons[i].InArea(x, y)) return static_cast<int>(i);
    return -1;
}

DifficultyLevel StepDifficulty(DifficultyLevel level, int button) {
    if (button < 0 || button > 1) return level;
    // Held to the table's first and last entries, so a press at either end changes nothing: level
    // 0 with button 0 gives -1, which becomes 0.
    const int index = std::clamp(static_cast<int>(level) + (button == 0 ? -1 : 1), 0,
                                 static_cast<int>(kDifficultyTable.size()) - 1);
    return static_cast<DifficultyLevel>(index);
}

void DrawDifficultyControls(Graphics& graphics, DifficultyLevel level, Integer mouseX,
                            Integer mouseY) {
    DisplayDevice& d = graphics.Display;
    AssetCatalogue& pictures = graphics.Pictures;
    const int under = DifficultyButtonAt(mouseX, mouseY);
    for (size_t i = 0; i < std::size(kDifficultyButtons); ++i) {
        const MenuButton& b = kDifficultyButtons[i];
        Integer x = b.DrawX, y = b.DrawY;
        BlitFrame(d, pictures.SurfaceOf(b.Picture), pictures.RectOf(b.Picture), x, y,
                  static_cast<int>(i) == under ? 2 : 1, b.FrameWidth, false, true);
    }
    std::string name = NumbersOf(level).Name;
    // The arithmetic holds only for a name that starts with a lower-case letter: 'e' becomes 'E'.
    // It changes a copy, so the table keeps its spelling.
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    SetTextFont(d, kGameTextFont, 14, kCaptionColour);
    DrawText(d, kDifficultyCaptionX, kDifficultyCaptionY, "Difficulty");
    DrawText(d, kDifficultyNameX, kDifficultyNameY, name);
}

} // namespace zelk
