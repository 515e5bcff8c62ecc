#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// One command-line option as --help and the manual page describe it: written once here, and
// laid out by each reader.
struct OptionHelp {
    std::string_view Name;               // "--scale"
    std::string_view Argument = {};      // "N", or empty
    std::string_view Text = {};          // a paragraph, wrapped by the reader
    std::vector<std::string> Lines = {}; // shown as they are below the paragraph (a table)
    std::string_view After = {};         // a paragraph after the lines, or empty
};

// The options under one heading (none for the first).
struct OptionSection {
    std::string_view Heading;
    std::vector<OptionHelp> Options;
};

// What the game is, in one line.
inline constexpr std::string_view kProgramSummary =
    "Two gods fight over a world of elements, mana and manastones.";

// Every option, in the order --help lists them.
std::vector<OptionSection> OptionSections();

// `text` broken at spaces into lines of at most `width` characters (a longer word stands alone).
std::vector<std::string> WrapHelpLines(std::string_view text, size_t width);

} // namespace zelk
