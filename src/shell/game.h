#pragma once
#include "input/input_devices.h"
#include "input/input_script.h"
#include "media/music.h"
#include "media/sound_effects.h"
#include "pack/pack_files.h"
#include "platform/audio_output.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "render/asset_catalogue.h"
#include "render/graphics.h"
#include "shell/launch_options.h"
#include "shell/preferences.h"
#include "shell/rules_clock.h"
#include "world/form1.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace zelk {

class BackBufferPainter;
class ReplayPlayer;
class ReplayRecorder;
class GameWindow;
class ZarnCinematics;
class TtfTextRenderer;

// The running game: the game state and the resources beside it (the installation's packs,
// the display and pictures, the devices, the clock), and what this run was asked to do.
// The private temporary directory goes with Data, so it goes when the game does.
struct Game {
    Game();
    ~Game();

    Form1 Form;
    PackFiles Data;          // the installation directory and its packs
    Installation Install;    // the film library's directory (empty: Data's) and the layout
    zelk::Graphics Graphics; // the display, the pictures and the cursor's animation
    DeviceFeed Feed;         // the mouse and keyboard this frame, from the window or the script
    std::unique_ptr<Clock> FrameClock;
    std::unique_ptr<AssetSource> Assets;
    std::unique_ptr<GameWindow> Window;         // none when headless
    std::unique_ptr<TtfTextRenderer> Fonts;     // text, also when headless
    std::unique_ptr<ZarnCinematics> Cinematics; // made at the first cinematic
    std::unique_ptr<AudioOutput> Audio;         // none when headless or without a sound device
    MusicPlayer Music;
    SoundEffects Sounds;
    std::unique_ptr<BackBufferPainter> WorldArt; // draws the world's pictures, made on first use
    LaunchOptions Options;

    std::vector<ScriptEvent> Script; // --input
    size_t NextScriptEvent = 0;
    std::vector<KeyEvent> PendingKeys; // waiting for the main loop's yield
    std::ofstream OpponentTraceFile;   // --trace-opponent: a line per opponent pass
    uint32_t FrameNumber = 0;          // the frame being run, from 1
    bool ScreenshotRequested = false;  // F12 during this frame's yield
    uint32_t EventCalls = 0;           // event dispatches so far in this frame

    std::unique_ptr<ReplayRecorder> Recorder; // the replay this run writes, if any
    std::unique_ptr<ReplayPlayer> Replayer;   // --replay: the replay this run plays

    // The player's preferences in effect, those last stored, and where they are kept (empty:
    // they are not written). The options page's volumes take effect at once; its OK stores
    // them.
    Preferences Prefs;
    Preferences StoredPrefs;
    std::filesystem::path PreferencesFile;
    RulesClock Rules;
    uint32_t SpeedCueUntil = 0; // frame-clock time until which the new game speed is shown
    // The latest control-group number pressed alone and when, for the double press.
    int LastGroupKey = 0;
    uint32_t LastGroupMillis = 0;
};

} // namespace zelk
