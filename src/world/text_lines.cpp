#include "world/text_lines.h"

#include <fstream>
#include <sstream>

namespace zelk {

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            lines.emplace_back(text.substr(start, i - start));
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::optional<TextLines> TextLines::Open(const std::filesystem::path& path) {
    auto text = ReadWholeFile(path);
    if (!text) return std::nullopt;
    return TextLines(*text);
}

std::optional<std::string> TextLines::Next() {
    if (next_ >= lines_.size()) return std::nullopt;
    return lines_[next_++];
}

} // namespace zelk
