/*
 * Checks WrapText against fixed results and then by its properties: the lines fit the width, and
 * joining them gives back the text.
 */
#include "platform/message_text.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace zelk;

namespace {

TEST(WrapText, BreaksAtSpacesAndKeepsTheTextsOwnLines) {
    // A word wider than the line is cut at the width: at 8, the path becomes /very/lo, ng/path/
    // and name.pck.
    struct {
        const char* text;
        size_t width;
        const char* wrapped;
    } cases[] = {
        {"short", 10, "short"},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"exactly ten", 11, "exactly ten"},
        {"first line\nsecond line here", 12, "first line\nsecond line\nhere"},
        {"a /very/long/path/name.pck b", 8, "a\n/very/lo\nng/path/\nname.pck\nb"},
        {"keep  two spaces", 20, "keep  two spaces"},
        {"", 5, ""},
    };
    for (auto c : cases)
        EXPECT_EQ(WrapText(c.text, c.width), c.wrapped) << c.text;
}

TEST(WrapText, NoLineIsLongerThanTheWidthAndNoWordIsLost) {
    std::string text =
        "The game's data file /usr/local/lib/zelk/maps.pck cannot be opened: No such "
        "file or directory. Reinstall or rebuild the game; the build writes it.";
    std::string wrapped = WrapText(text, 40);
    std::istringstream lines(wrapped);
    std::string joined;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 40u) << line;
        // One space stands for each break. This restores the text only because its words all fit
        // in 40 and are singly spaced.
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text);
}

} // namespace
