#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace zelk {

// The text broken into lines of at most `width` characters at spaces, for a message box that
// does not wrap by itself; the text's own line breaks stay, and a word longer than a line
// (a long path) is broken after `width` characters.
std::string WrapText(std::string_view text, size_t width = 72);

} // namespace zelk
