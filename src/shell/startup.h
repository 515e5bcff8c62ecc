#pragma once
#include "shell/game.h"
#include "shell/launch_options.h"
#include "world/form1.h"

#include <optional>
#include <string>

namespace zelk {

// Sets the start values of the game state that are not zero, false or empty.
void SetStartValues(Form1& f);

// Chooses where the player's files go (ChoosePlayerFiles: the installation directory when it
// is writable and not a system installation, the XDG folders otherwise), creates those
// folders and copies the installation's settings files there on first start. Raises
// FatalError when it cannot.
void SetUpPlayerFiles(PackFiles& data, bool systemInstallation = false);

// Removes what earlier runs that were killed left behind: their private temporary directories
// and the temporary-file list's lines of the files in them, and the new files of writes cut
// short beside the save, the settings, the screenshots and the list. Nothing a running game
// holds is touched.
void RemoveWhatKilledRunsLeft(PackFiles& data);

// The first part of startup: seeds the random generator, sets the start values and the frame
// pacing, and reads the two settings files of the folder `settingsDirectory` (the player's
// own copies when `playerCopies`). Returns 0, or 1 after telling the player which file is
// wrong and how.
int LoadStartValuesAndSettings(Form1& f, const std::filesystem::path& settingsDirectory,
                               const LaunchOptions& options, bool playerCopies = false);

// Loads the files of the first level: the campaign position's, or with --battle that level's
// into a cleared world.
void LoadFirstLevel(Form1& f, DataSource& data, const LaunchOptions& options);

// Reads the input script of --input; false after telling the player what is wrong with it.
bool ReadScript(Game& g);
// Opens the file of --trace-opponent; false after telling the player it cannot be written.
bool OpenOpponentTrace(Game& g);
// Reads the player's preferences.ini beside zelk.ini (created with the defaults when missing);
// a bad value is reported on standard error and its default used.
void LoadPlayerPreferences(Game& g);
// Sets up the mouse and keyboard: the window's devices, or the input script.
void InitInput(Game& g);

// Brings up music and sound: the sound device (none when headless; without one the game runs
// silent, saying so once), the playlist, the effects and the menu tune (loaded, not started).
void InitMusicAndSound(Game& g);

// Stops the music, releases the effects and closes the sound device.
void CloseMusicAndSound(Game& g);

// The startup procedure up to the main loop: sets up the game state, reads the settings
// files, brings up the display and the devices and loads the start-up pictures. Returns the
// exit status when the game cannot start, nothing when the frames may run.
std::optional<int> StartGame(Game& g, const LaunchOptions& options);
// What follows the main loop: releases the pictures, the sound and the display.
void EndGame(Game& g);

// The startup procedure: sets up the game state, reads the settings files, brings up the
// display and the devices, loads the start-up pictures and runs the main loop. Returns the
// process's exit status when the loop ends; a fatal error leaves it as FatalError.
int Form_Load(Game& g, const LaunchOptions& options);

} // namespace zelk
