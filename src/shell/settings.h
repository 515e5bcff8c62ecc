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

// Reads "\zelk.ini": an option is on exactly when its line's numeric value is 1. Lines may
// end in CR LF, CR or LF. Returns a message naming the file, what is wrong (it cannot be
// opened, is no regular file, is larger than any settings file, or is too short) and what to
// do: for a player's own copy (`playerCopy`) deleting it, otherwise reinstalling.
std::optional<std::string> ReadSettings(Form1& f, const std::filesystem::path& file,
                                        bool playerCopy = false);
// Reads "/cinematics.ini" line 2 into CinematicsOn, with the same rule and errors.
std::optional<std::string> ReadCinematicsSetting(Form1& f, const std::filesystem::path& file,
                                                 bool playerCopy = false);
// Replaces "\zelk.ini" with the header and OptionButtons 0..4. The old file stays intact
// unless the new one was written completely. Returns a message when writing failed.
std::optional<std::string> WriteSettings(const Form1& f, const std::filesystem::path& file);

} // namespace zelk
