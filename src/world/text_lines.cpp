/*
 * Cuts the whole text into lines up front, then hands out copies one by one while next_ moves
 * forward.
 */
#include "world/text_lines.h"

namespace zelk {

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            lines.emplace_back(text.substr(start, i - start));
            // The bound check covers a text whose last character is a carriage return.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::optional<std::string> TextLines::Next() {
    if (next_ >= lines_.size()) return std::nullopt;
    return lines_[next_++];
}

} // namespace zelk
