#pragma once
#include "world/form1.h"
#include "world/options.h"

#include <filesystem>
#include <optional>
#include <string>

namespace zelk {

constexpr const char* kSettingsFile = "\\zelk.ini";
constexpr const char* kCinematicsFile = "/cinematics.ini";
constexpr const char* kSettingsHeader = "//ZELK Startup Information";

// Reads "\zelk.ini": an option is on exactly when its line's numeric value is 1. Returns a
// message naming the file and what is wrong when it cannot be opened or is too short.
std::optional<std::string> ReadSettings(Form1& f, const std::filesystem::path& file);
// Reads "/cinematics.ini" line 2 into CinematicsOn, with the same rule and errors.
std::optional<std::string> ReadCinematicsSetting(Form1& f, const std::filesystem::path& file);
// Replaces "\zelk.ini" with the header and OptionButtons 0..4. The old file stays intact
// unless the new one was written completely. Returns a message when writing failed.
std::optional<std::string> WriteSettings(const Form1& f, const std::filesystem::path& file);

} // namespace zelk
