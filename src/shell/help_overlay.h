#pragma once
#include "interface/command_list.h"
#include "world/types.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

struct DisplayDevice;

// One line of text of the command list drawn over the battle (F1), its top-left corner.
struct HelpLine {
    Long X = 0;
    Long Y = 0;
    std::string Text;
};

// Where the list's texts go: the controls in a column as wide as the widest of them, each
// action beside its control, wrapped at word boundaries onto further lines where it would
// pass the box's right edge. `width` gives a text's width in pixels in the list's font.
struct HelpLayout {
    std::vector<HelpLine> Lines;
    Long Bottom = 0; // the box's bottom edge, below the closing hint
};
HelpLayout LayOutHelp(std::span<const Command> commands,
                      const std::function<Long(std::string_view)>& width);

// Draws the list over the battle's frame.
void DrawHelpOverlay(DisplayDevice& d);

} // namespace zelk
