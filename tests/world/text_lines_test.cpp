/*
 * Pins how text is cut into lines at carriage returns, both by SplitLines in one go and by a
 * TextLines reader that hands out one line at a time and counts them.
 */
#include "world/text_lines.h"

#include <gtest/gtest.h>

using namespace zelk;
using Lines = std::vector<std::string>;

TEST(SplitLines, CarriageReturnEndsALine) {
    struct {
        const char* text;
        Lines lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\r\r\n", {"a", ""}},
        {"a\nb\r\n", {"a\nb"}}, // a lone line feed does not end a line
        {"\r\n", {""}},
        {"", {}},
        {"last", {"last"}},
        {"a\r\n\nb\r\n", {"a", "\nb"}}, // only one line feed is skipped
    };
    for (auto& c : cases)
        EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
}

TEST(TextLines, CountsLinesAndStopsAtTheEnd) {
    TextLines lines("x\r\ny\r\n");
    EXPECT_EQ(lines.LineNumber(), 0u);
    EXPECT_EQ(lines.Next(), "x");
    EXPECT_EQ(lines.Next(), "y");
    EXPECT_EQ(lines.LineNumber(), 2u);
    // The final line ending leaves no empty line behind it, so two reads exhaust the text.
    EXPECT_TRUE(lines.AtEnd());
    EXPECT_EQ(lines.Next(), std::nullopt);
}
