#include "platform/font_files.h"
#include "platform/text_fonts.h"
#include "shell/help_overlay.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace zelk;

namespace {

// Each command's action as its lines give it back, joined by spaces.
std::vector<std::string> ActionsReadBack(const HelpLayout& layout, Long actionX) {
    std::vector<std::string> actions;
    for (const HelpLine& line : layout.Lines) {
        if (line.X != actionX) {
            actions.emplace_back();
            continue;
        }
        if (!actions.back().empty()) actions.back() += ' ';
        actions.back() += line.Text;
    }
    return actions;
}

TEST(HelpOverlay, WrapsAnActionAtWordsAndKeepsItsWordsInOrder) {
    const auto chars = [](std::string_view s) { return static_cast<Long>(s.size()) * 10; };
    const Command commands[] = {
        {"A", "short"},
        {"BB", "one two three four five six seven eight nine ten eleven twelve thirteen fourteen "
               "fifteen sixteen seventeen eighteen nineteen twenty twenty-one twenty-two"},
        {"C", "averyveryveryveryveryveryveryveryveryveryveryveryveryveryveryveryverylongwordof"
              "morethanalinesroom"},
    };
    const HelpLayout layout = LayOutHelp(commands, chars);
    const Long actionX = 32 + 20 + 16; // the controls' column, the widest control, the gap
    const auto actions = ActionsReadBack(layout, actionX);
    ASSERT_EQ(actions.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(actions[i], commands[i].Action) << i;

    size_t actionLines = 0;
    Long lastY = 0;
    for (const HelpLine& line : layout.Lines) {
        if (line.X != actionX) continue;
        ++actionLines;
        EXPECT_GT(line.Y, lastY) << line.Text; // every action line its own row
        lastY = line.Y;
        const bool oneWord = line.Text.find(' ') == std::string::npos;
        if (!oneWord) {
            EXPECT_LE(line.X + chars(line.Text), 772) << line.Text;
        }
    }
    EXPECT_EQ(actionLines, 1u + 3u + 1u); // the long action on three lines, the long word alone
    EXPECT_EQ(layout.Bottom, lastY + 18 + 28);
}

// The game's own list in the game's own font: nothing runs past the box or off the screen, and
// no control reaches into the actions' column.
TEST(HelpOverlay, TheGamesCommandsFitTheBoxInTheGamesFont) {
    TtfTextRenderer text;
    ASSERT_EQ(text.SelectFont(kGameTextFont, 12), std::nullopt);
    const auto width = [&text](std::string_view s) {
        return static_cast<Long>(text.Render(s).Width);
    };
    const HelpLayout layout = LayOutHelp(Commands(), width);
    Long actionX = 0;
    for (const HelpLine& line : layout.Lines)
        actionX = std::max(actionX, line.X);
    for (const HelpLine& line : layout.Lines) {
        EXPECT_LE(line.X + width(line.Text), 772) << line.Text;
        if (line.X != actionX) {
            EXPECT_LT(line.X + width(line.Text), actionX) << line.Text;
        }
    }
    EXPECT_LE(layout.Bottom, 600);
    EXPECT_EQ(ActionsReadBack(layout, actionX).size(), Commands().size());
}

} // namespace
