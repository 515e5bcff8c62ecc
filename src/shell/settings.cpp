#include "shell/settings.h"

#include "platform/file_replace.h"
#include "platform/whole_file.h"
#include "world/options.h"
#include "world/text_lines.h"
#include "world/text_values.h"

namespace zelk {

namespace {

// What to do about a settings file that cannot be read: the installation's copy is the
// build's or the package's; a player's own copy is made anew from it once deleted.
std::string Remedy(const std::filesystem::path& file, bool playerCopy) {
    if (playerCopy)
        return "Delete " + file.string() +
               "; at its next start the game copies the installation's default anew.";
    return "Reinstall or rebuild the game; the build writes a default.";
}

// The lines of a settings file, which may end in CR LF (as the game writes them), CR or LF.
std::string WithCarriageReturns(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

// Opens a settings file and checks that it holds at least `needed` lines.
std::optional<TextLines> OpenSettingsFile(const std::filesystem::path& file, size_t needed,
                                          const char* what, bool playerCopy, std::string& error) {
    std::string why;
    auto text = ReadWholeFile(file, kSettingsFileLimit, why);
    if (!text) {
        error = "The settings file " + file.string() + " cannot be opened: " + why + ". " +
                Remedy(file, playerCopy);
        return std::nullopt;
    }
    std::optional<TextLines> lines(std::in_place, WithCarriageReturns(*text));
    if (lines->LineCount() < needed) {
        error = "The settings file " + file.string() + " ends after line " +
                std::to_string(lines->LineCount()) + "; it needs " + std::to_string(needed) +
                " lines (" + what + "). " + Remedy(file, playerCopy);
        return std::nullopt;
    }
    return lines;
}

} // namespace

std::optional<std::string> ReadSettings(Form1& f, const std::filesystem::path& file,
                                        bool playerCopy) {
    std::string error;
    auto lines = OpenSettingsFile(file, 6, "a header and five options", playerCopy, error);
    if (!lines) return error;
    lines->Next(); // header
    for (int i = 0; i < 5; ++i) {
        if (NumericValue(*lines->Next()) == 1) SetOption(f, i, true);
    }
    return std::nullopt;
}

std::optional<std::string> ReadCinematicsSetting(Form1& f, const std::filesystem::path& file,
                                                 bool playerCopy) {
    std::string error;
    auto lines = OpenSettingsFile(file, 2, "a header and the cinematics switch", playerCopy, error);
    if (!lines) return error;
    lines->Next(); // header
    if (NumericValue(*lines->Next()) == 1) f.CinematicsOn = true;
    return std::nullopt;
}

std::optional<std::string> WriteSettings(const Form1& f, const std::filesystem::path& file) {
    std::string text = std::string("\"") + kSettingsHeader + "\"\r\n";
    for (int i = 0; i < 5; ++i)
        text += std::to_string(Stored(f.OptionButtons[i])) + "\r\n";

    if (auto error = ReplaceFileContents(file, text))
        return "cannot write the settings file: " + *error;
    return std::nullopt;
}

} // namespace zelk
