#include "shell/settings.h"

#include "platform/file_replace.h"
#include "platform/whole_file.h"
#include "world/options.h"
#include "world/text_lines.h"
#include "world/text_values.h"

namespace zelk {

namespace {

// Opens a settings file and checks that it holds at least `needed` lines.
std::optional<TextLines> OpenSettingsFile(const std::filesystem::path& file, size_t needed,
                                          const char* what, std::string& error) {
    auto text = ReadWholeFile(file);
    if (!text) {
        error = "The settings file " + file.string() +
                " cannot be opened. Reinstall or rebuild the game; the build writes a default.";
        return std::nullopt;
    }
    std::optional<TextLines> lines(std::in_place, *text);
    if (lines->LineCount() < needed) {
        error = "The settings file " + file.string() + " ends after line " +
                std::to_string(lines->LineCount()) + "; it needs " + std::to_string(needed) +
                " lines (" + what + "), each ending in a carriage return. Put the default " +
                "in its place: reinstall or rebuild the game; the build writes a default.";
        return std::nullopt;
    }
    return lines;
}

} // namespace

std::optional<std::string> ReadSettings(Form1& f, const std::filesystem::path& file) {
    std::string error;
    auto lines = OpenSettingsFile(file, 6, "a header and five options", error);
    if (!lines) return error;
    lines->Next(); // header
    for (int i = 0; i < 5; ++i) {
        if (NumericValue(*lines->Next()) == 1) SetOption(f, i, true);
    }
    return std::nullopt;
}

std::optional<std::string> ReadCinematicsSetting(Form1& f, const std::filesystem::path& file) {
    std::string error;
    auto lines = OpenSettingsFile(file, 2, "a header and the cinematics switch", error);
    if (!lines) return error;
    lines->Next(); // header
    if (NumericValue(*lines->Next()) == 1) f.CinematicsOn = true;
    return std::nullopt;
}

std::optional<std::string> WriteSettings(const Form1& f, const std::filesystem::path& file) {
    std::string text = std::string("\"") + kSettingsHeader + "\"\r\n";
    for (int i = 0; i < 5; ++i)
        text += std::to_string(f.OptionButtons[i]) + "\r\n";

    if (auto error = ReplaceFileContents(file, text))
        return "cannot write the settings file: " + *error;
    return std::nullopt;
}

} // namespace zelk
