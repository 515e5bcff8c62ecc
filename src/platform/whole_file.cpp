/*
 * Copies a file's bytes untranslated into a string; an empty file gives an empty string, not
 * nullopt.
 */
#include "platform/whole_file.h"

#include <fstream>
#include <sstream>

namespace zelk {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace zelk
