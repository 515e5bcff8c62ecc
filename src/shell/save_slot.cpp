/*
 * Writes and reads the single save slot. Both directions resolve kSaveFile against the player's
 * data directory, so loading finds what saving wrote. A failure comes back as a sentence for the
 * player and success as nothing; StartSavedGame is reached only once the whole text has been read
 * and parsed.
 */
#include "shell/save_slot.h"

#include "platform/file_replace.h"
#include "platform/paths.h"
#include "platform/whole_file.h"
#include "world/save_game.h"

namespace zelk {

namespace fs = std::filesystem;

std::optional<std::string> SaveGameData(const Form1& f, const fs::path& dataDirectory) {
    std::string text = SaveGameText(f);
    fs::path file = ResolvePath(dataDirectory, kSaveFile);
    fs::path dir = file.parent_path();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        // Creates one level only, so the data directory must already exist. The call sets ec anew,
        // so an error left by is_directory is not mistaken for a failed creation.
        fs::create_directory(dir, ec);
        if (ec)
            return "The game was not saved: cannot create the save directory " + dir.string() +
                   ": " + ec.message();
    }
    if (auto error = ReplaceFileContents(file, text)) return "The game was not saved: " + *error;
    return std::nullopt;
}

std::optional<std::string> LoadGameData(Form1& f, PackFiles& files) {
    fs::path path = ResolvePath(files.Player().Data, kSaveFile);
    std::error_code ec;
    if (!fs::exists(path, ec))
        return "There is no saved game to load: " + path.string() + " cannot be opened";
    std::string error;
    auto text = ReadWholeFile(path, kSaveFileLimit, error);
    if (!text)
        return "The saved game cannot be loaded: " + path.string() + " cannot be read: " + error;
    SavedGame game;
    if (auto fault = ParseSavedGame(*text, path.string(), f, game))
        return "The saved game cannot be loaded: " + fault->Message();
    StartSavedGame(f, files, game);
    return std::nullopt;
}

} // namespace zelk
