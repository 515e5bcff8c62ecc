/*
 * Finds the directories the program runs from and reads its data from, and turns game paths into
 * paths on disk. ResolvePath splits a name with PathComponents and walks down from the base, using
 * EqualsIgnoreCase where the exact spelling is missing.
 */
#include "platform/paths.h"

#include <system_error>

namespace zelk {

namespace fs = std::filesystem;

fs::path ProgramDirectory() {
    std::error_code ec;
    // Linux keeps this link to the running program; where it cannot be read, the current directory
    // stands in.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path();
    return exe.parent_path();
}

Installation FindInstallation(const fs::path& programDirectory) {
    // The ".." is removed as text: /usr/games gives /usr/share/games/zelk.
    fs::path data = (programDirectory / "../share/games/zelk").lexically_normal();
    std::error_code ec;
    if (fs::is_directory(data, ec))
        return {data, (programDirectory / "../lib/games/zelk").lexically_normal(), true};
    return {programDirectory, programDirectory, false};
}

std::vector<std::string> PathComponents(std::string_view name) {
    std::vector<std::string> parts;
    std::string current;
    auto flush = [&] {
        if (!current.empty() && current != ".") parts.push_back(current);
        current.clear();
    };
    for (char c : name) {
        if (c == '/' || c == '\\') {
            flush();
        } else {
            current += c;
        }
    }
    // The last component has no separator after it to flush it.
    flush();
    return parts;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

fs::path ResolvePath(const fs::path& base, std::string_view name) {
    fs::path result = base;
    bool onDisk = true; // every component so far exists, so the next one may be looked up
    for (const std::string& part : PathComponents(name)) {
        std::error_code ec;
        // An exact match wins over other spellings and spares the directory scan.
        if (onDisk && !fs::exists(result / part, ec)) {
            fs::path match;
            for (fs::directory_iterator it(result, ec), end; !ec && it != end; it.increment(ec)) {
                if (EqualsIgnoreCase(it->path().filename().string(), part)) {
                    match = it->path();
                    break;
                }
            }
            // Also reached when the directory cannot be listed; the remaining components are then
            // appended as given.
            if (match.empty()) {
                onDisk = false;
                result /= part;
            } else {
                result = match;
            }
        } else {
            result /= part;
        }
    }
    return result;
}

} // namespace zelk
