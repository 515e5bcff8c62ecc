#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace zelk {

// Reads a whole file; nullopt when it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

} // namespace zelk
