#include "shell/main_loop.h"

#include "battle/destruction.h"
#include "battle/mana.h"
#include "battle/world_step.h"
#include "core/fatal_error.h"
#include "input/input_devices.h"
#include "interface/check_clicks.h"
#include "interface/control_groups.h"
#include "interface/error_cues.h"
#include "interface/information_display.h"
#include "interface/interface_panel.h"
#include "interface/pointing.h"
#include "media/cinematics.h"
#include "opponent/ai_turn.h"
#include "platform/film_sound.h"
#include "platform/font_files.h"
#include "platform/game_window.h"
#include "platform/image_file.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/stop_signals.h"
#include "render/battle_overlays.h"
#include "render/map_view.h"
#include "render/world_drawing.h"
#include "screens/difficulty_controls.h"
#include "screens/element_screen.h"
#include "screens/menu.h"
#include "screens/messages.h"
#include "screens/story_screens.h"
#include "screens/volume_controls.h"
#include "shell/campaign.h"
#include "shell/click_dispatch.h"
#include "shell/help_overlay.h"
#include "shell/keyboard.h"
#include "shell/overlay_text.h"
#include "shell/replay_session.h"
#include "shell/screen_flow.h"
#include "world/error_cue.h"
#include "world/text_values.h"
#include "world/world_invariants.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace zelk {

namespace {

// The scripted events of this frame, applied at its start.
void ApplyScript(Game& g) {
    PlayScriptFrame(g.Script, g.NextScriptEvent, g.FrameNumber, g.Feed, g.PendingKeys);
}

// A real person's input comes from the window unless a script plays the input.
bool LiveInput(const Game& g) {
    return g.Window && !g.Options.InputScript && !g.Replayer;
}

void DrawTextAt(Game& g, Long x, Long y, const std::string& text) {
    DrawText(g.Graphics.Display, x, y, text);
}

// The desktop shows the game's cursor pictures as the window's pointer, so frames do not draw
// it: a live window whose desktop can, unless the player asked for the drawn one. An input
// script's pointer is not the desktop's, so it is drawn.
bool WindowShowsCursor(const Game& g) {
    return LiveInput(g) && !g.Prefs.DrawnCursor && g.Window->ShowsCursorPictures();
}

// Hands the window the cursor picture the frame noted, with the pointer it was placed for; or
// hides the window's pointer when the frame drew it or showed none.
void ShowWindowCursor(Game& g, Integer pointerX, Integer pointerY) {
    if (!g.Window) return;
    const DisplayDevice& d = g.Graphics.Display;
    if (d.DrawsCursor || !d.Cursor) {
        g.Window->ShowCursorPicture(nullptr);
        return;
    }
    const CursorPicture picture = CursorPictureAt(*d.Cursor, pointerX, pointerY);
    g.Window->ShowCursorPicture(&picture);
}

Integer CursorHalfWidth(Game& g) {
    return static_cast<Integer>(g.Graphics.Pictures.RectOf("cursor1.bmp").Right / 2);
}

// One pass of the computer opponent, written to the trace file when one is kept.
void RunOpponent(Game& g) {
    if (!g.OpponentTraceFile.is_open()) {
        Ai(g.Form);
        return;
    }
    OpponentTrace trace;
    Ai(g.Form, &trace);
    g.OpponentTraceFile << "frame " << g.FrameNumber << ": " << TraceLine(g.Form, trace) << '\n';
}

void BattleFrame(Game& g) {
    Form1& f = g.Form;
    f.GameInProgress = true;
    if (f.ObjTimeLimit == 1 && !f.tmTimeLimit.Enabled) EnableTimer(f, f.tmTimeLimit);
    if (!f.tmMessages.Enabled) EnableTimer(f, f.tmMessages);
    DestroyStrayElements(f);
    if (f.ObjTimeLimit == 1) DrawTextAt(g, 300, 0, SignedNumber(f.TimeElapsed));
    if (f.ObjStones == 1)
        DrawTextAt(g, 250, 20, "Manastones Destroyed: " + PlainNumber(f.ManastonesDestroyed));
    ManaStep(f);
    CheckMouseOver(f);
    DrawPointerBars(f, g.Graphics);
    if (HeldKeyName(f) != "SHIFT") {
        f.DragX = 0;
        f.DragY = 0;
        f.ShiftHeld = false;
    } else {
        f.ShiftHeld = true;
    }
    f.CtrlHeld = f.KeyState[kScanLeftCtrl] != 0 || f.KeyState[kScanRightCtrl] != 0;
    if (f.MessagesVisible) ShowtheMessages(f, g.Graphics);
    WriteCues(f, g.Graphics);
    WriteHighlights(f, g.Graphics);
    if (f.CollisionFading) BPIFade(f);
    if (f.CollisionOverlayOn) DrawCollisionSquare(f, g.Graphics);
    if (f.ErrorShown) ShowErrorCue(f, g.Graphics.Display);
    ConstructManastones(f);
    ResetIdleKeepTargets(f);
    CheckObjectivesAndVictory(f, g.Data);
    f.AiFrameCounter = static_cast<Integer>(f.AiFrameCounter + 1);
    if (f.AiFrameCounter == f.AiInterval) {
        RunOpponent(g);
        f.AiFrameCounter = 0;
    }
    EdgeScroll(f.CursorKind, f.MouseX, f.MouseY, g.Form.ViewRect, kBattleScrollEdges);
}

// The painter of the world's pictures, made on first use.
WorldPainter& WorldArt(Game& g) {
    if (!g.WorldArt)
        g.WorldArt = std::make_unique<BackBufferPainter>(g.Graphics.Display, g.Graphics.Pictures,
                                                         g.Form, g.Form.ViewRect);
    return *g.WorldArt;
}

// The aids' texts over the battle: "Paused", the new speed for a moment, the list.
void DrawPlayerAids(Game& g) {
    Form1& f = g.Form;
    DisplayDevice& d = g.Graphics.Display;
    if (g.Prefs.ManaReadout && f.PanelVisible) DrawManaReadout(f, g.Graphics);
    const bool cue = static_cast<int32_t>(g.SpeedCueUntil - g.FrameClock->Millis()) > 0;
    if (!f.Paused && !f.HelpShown && !cue) return;
    FontKept kept(d);
    if (cue) {
        SetTextFont(d, kGameTextFont, 16, kWhite);
        DrawText(d, 345, 440, "Speed " + std::to_string(g.Prefs.GameSpeed) + "%");
    }
    if (f.Paused && !f.HelpShown) {
        SetTextFont(d, kGameTextFont, 28, kWhite);
        DrawText(d, 350, 260, "Paused");
    }
    if (f.HelpShown) DrawHelpOverlay(d);
}

// A map frame of a battle that stands still: the world step runs on a copy of the state,
// which is thrown away with the sounds it asks for, so nothing of the game moves or sounds.
void HeldMapFrame(Game& g) {
    Form1 shown = g.Form;
    BlitMap(g.Graphics.Display, g.Graphics.Pictures.MapSurface, shown.ViewRect);
    DrawSelectionCircles(shown, g.Graphics);
    DrawFightingIndicator(shown, g.Graphics);
    UpdateMap(shown, WorldArt(g));
    if (shown.ObjTimeLimit == 1) DrawTextAt(g, 300, 0, SignedNumber(shown.TimeElapsed));
    if (shown.MessagesVisible) ShowtheMessages(shown, g.Graphics);
    DrawInterface(shown, g.Graphics);
    DrawPlayerAids(g);
    DrawCursor(g.Graphics.Display, g.Graphics.Pictures, g.Graphics.CursorFrame,
               static_cast<Integer>(g.Form.MouseX - CursorHalfWidth(g)), g.Form.MouseY,
               g.Form.CursorKind);
}

void MapViewFrame(Game& g) {
    Form1& f = g.Form;
    if (f.BattleOn && BattleHeld(f)) {
        HeldMapFrame(g);
        return;
    }
    BlitMap(g.Graphics.Display, g.Graphics.Pictures.MapSurface, g.Form.ViewRect);
    DrawSelectionCircles(f, g.Graphics);
    AdvanceSelectionPulse(f);
    DrawFightingIndicator(f, g.Graphics);
    StepSounds stepSounds = StepWorldOnScreen(g);
    PlayGameSounds(f, stepSounds, g.Sounds);
    if (f.BattleOn) BattleFrame(g);
    DrawInterface(f, g.Graphics);
    DrawPlayerAids(g);

    // Frame-rate sample over ten frames.
    f.FpsFrames = static_cast<Integer>(f.FpsFrames + 1);
    if (f.FpsFrames == 10) {
        Long now = static_cast<Long>(RulesMillis(g));
        if (now != f.FpsMark) f.Fps = static_cast<Long>(Nearest(10000.0 / (now - f.FpsMark)));
        f.FpsFrames = 0;
        f.FpsMark = now;
    }

    if (f.DebugOn) {
        Long y = 10;
        if (f.ShowFps) {
            DrawTextAt(g, 10, 10, "FPS:" + PlainNumber(f.Fps));
            y = 30;
        }
        if (f.ShowMapCoords) {
            DrawTextAt(g, 10, y,
                       SignedNumber(f.MouseX + g.Form.ViewRect.Left) + " , " +
                           SignedNumber(f.MouseY + g.Form.ViewRect.Top));
            y += 20;
        }
        if (f.ShadowsOn) DrawTextAt(g, 10, y, "Shadows ON");
    }

    if (f.SummonPending || f.SelectionActive) f.CursorKind = PointerCursor::Command;
    if (f.OverOwnBuilding || f.OverOwnElement) f.CursorKind = PointerCursor::Pointing;
    if (f.OverEnemyElement || f.OverEnemyBuilding) f.CursorKind = PointerCursor::Pointing;
    DrawCursor(g.Graphics.Display, g.Graphics.Pictures, g.Graphics.CursorFrame,
               static_cast<Integer>(f.MouseX - CursorHalfWidth(g)), f.MouseY, f.CursorKind);
}

// Plays a film of the installation directory full screen, blocking the frame until it ends
// (the introduction, a level's victory or defeat, an ending); the video library is loaded at
// the first one. The event yield runs between its frames.
void PlayFilm(Game& g, std::string_view name) {
    Form1& f = g.Form;
    const std::filesystem::path& dir = g.Data.AppPath();
    if (!g.Cinematics) {
        // A headless run has no audio device, for the films neither.
        if (g.Options.Headless) SilenceFilmSound();
        // The library's failure logs go to the player's data folder (the installation when it
        // can be written), never to wherever the game was started from.
        const std::filesystem::path& library = g.Install.Library.empty() ? dir : g.Install.Library;
        g.Cinematics = std::make_unique<ZarnCinematics>(
            library / kVideoLibraryFile, !g.Options.VirtualClock, g.Data.Player().Data);
    }
    std::string error;
    // The music timer rests while the film is on the screen: the film has its own sound. No
    // pointer is shown over it.
    if (g.Window) g.Window->ShowCursorPicture(nullptr);
    f.FilmShowing = true;
    bool played = g.Cinematics->PlayCinematic(
        g.Graphics.Display, kScreenWidth, kScreenHeight, ResolvePath(dir, name), f.VideoPlaying,
        [&g] { DoEvents(g); }, error);
    f.FilmShowing = false;
    if (!played) throw FatalError(error); // the top of the program closes the display, then tells
}

void RequestsAndScreens(Game& g) {
    Form1& f = g.Form;
    if (f.PlayIntroCinematic) {
        if (f.CinematicsOn) PlayFilm(g, "\\zelkintroduction.avi");
        f.PlayIntroCinematic = false;
        f.MenuOn = true;
    }
    if (f.PlayVictoryCinematic) {
        if (f.CinematicsOn) {
            g.Music.StopTune();
            PlayFilm(g, "\\zelkvictory.avi");
            AfterLevelDecided(f, g.Data);
        }
        f.PlayVictoryCinematic = false;
    }
    if (f.PlayDefeatCinematic) {
        if (f.CinematicsOn) {
            g.Music.StopTune();
            PlayFilm(g, "\\zelkdefeat.avi");
            AfterLevelDecided(f, g.Data);
        }
        f.PlayDefeatCinematic = false;
    }
    if (f.PlayEvilEndCinematic) {
        if (f.CinematicsOn) {
            PlayFilm(g, "\\zelkendevil.avi");
            BeginEpilogue(f);
        }
        f.PlayEvilEndCinematic = false;
    }
    if (f.PlayGoodEndCinematic) {
        if (f.CinematicsOn) {
            PlayFilm(g, "\\zelkendgood.avi");
            BeginEpilogue(f);
        }
        f.PlayGoodEndCinematic = false;
    }
    if (f.MenuOn) {
        // The main page restarts the current tune whenever it has stopped.
        if (f.MenuPage == MenuScreenPage::Main) RestartStoppedTune(g.Music);
        DrawMenu(f, g.Graphics);
        if (f.MenuPage == MenuScreenPage::Options) {
            DrawVolumeControls(g.Graphics, {g.Prefs.MusicVolume, g.Prefs.EffectsVolume}, f.MouseX,
                               f.MouseY);
            DrawDifficultyControls(g.Graphics, g.Prefs.Difficulty, f.MouseX, f.MouseY);
        }
        if (f.GameInProgress) {
            SetTextFont(g.Graphics.Display, kGameTextFont, 12, kWhite);
            DrawTextAt(g, 280, 10, "Press Esc to Resume Game");
        }
        const PointerCursor kind = PointerCursor::Normal;
        DrawCursor(g.Graphics.Display, g.Graphics.Pictures, g.Graphics.CursorFrame,
                   static_cast<Integer>(f.MouseX - CursorHalfWidth(g)),
                   static_cast<Integer>(f.MouseY + 10), kind);
    }
    if (f.ElementScreenOn) {
        DrawElementsScreen(f, g.Graphics);
        f.GameInProgress = false;
    }
    if (f.BriefingOn) {
        RestartStoppedTune(g.Music); // the level's tune, loaded with the level
        DrawBriefingScreen(f, g.Graphics);
        f.GameInProgress = false;
    }
}

int Total(const std::array<int, 12>& counts) {
    int n = 0;
    for (int c : counts)
        n += c;
    return n;
}

// The battle's statistics on the victory or defeat picture: a board for each side in the
// picture's free space left and right of its middle, clear of the title, the line below it,
// the citadel and the Esc line.
void DrawBattleStatsBoards(Game& g, const BattleStats& s) {
    DisplayDevice& d = g.Graphics.Display;
    constexpr Long kTop = 268, kBottom = 452, kLine = 20;
    const uint32_t seconds = s.Millis / 1000;
    const std::string time = std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") +
                             std::to_string(seconds % 60);
    auto board = [&](Long left, const char* title, const SideStats& side, const SideStats& other) {
        const Long right = left + 262;
        DarkenArea(d.BackBuffer, left, kTop, right, kBottom);
        DrawBoxes(d.BackBuffer, left, kTop, right, kBottom, 2, Rgb(255, 130, 29));
        SetTextFont(d, kGameTextFont, 16, Rgb(255, 130, 29));
        DrawText(d, left + 14, kTop + 8, title);
        SetTextFont(d, kGameTextFont, 12, kWhite);
        const std::string lines[] = {
            "Battle time: " + time,
            "Elements summoned: " + std::to_string(Total(side.Summoned)),
            "Elements lost: " + std::to_string(Total(side.Lost)),
            "Mana gathered: " + std::to_string(static_cast<long>(side.ManaGathered)),
            "Mana spent: " + std::to_string(static_cast<long>(side.ManaSpent)),
            "Stones built: " + std::to_string(side.StonesBuilt) +
                ", lost: " + std::to_string(side.StonesLost),
            "Enemy stones destroyed: " + std::to_string(other.StonesLost),
            "Citadel's lowest life: " + std::to_string(side.CitadelLowest) + " of " +
                std::to_string(side.CitadelStart),
        };
        Long y = kTop + 34;
        for (const std::string& line : lines) {
            DrawText(d, left + 14, y, line);
            y += kLine - 2;
        }
    };
    FontKept kept(d);
    board(24, "Your forces", s.Own, s.Enemy);
    board(514, "The opponent", s.Enemy, s.Own);
}

void LevelDecided(Game& g, bool& playCinematic, const char* picture) {
    Form1& f = g.Form;
    f.MapViewOn = f.BattleOn = f.GameInProgress = false;
    playCinematic = true;
    if (!f.CinematicsOn) {
        Integer x = 0, y = 0;
        BlitSurface(g.Graphics.Display, g.Graphics.Pictures.SurfaceOf(picture),
                    g.Graphics.Pictures.RectOf(picture), x, y, false, true);
        // A recorded battle knows what it came to.
        if (const BattleStats* stats = g.Recorder ? g.Recorder->ShownBattle() : nullptr)
            DrawBattleStatsBoards(g, *stats);
    }
}

std::string TimeStampedName() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "zelk-%Y-%m-%d-%H%M%S", &local);
    return name;
}

void TakeScreenshots(Game& g) {
    const Surface& back = g.Graphics.Display.BackBuffer;
    for (const ScreenshotRequest& shot : g.Options.Screenshots) {
        if (shot.Frame != g.FrameNumber) continue;
        if (auto error = SaveScreenshot(back, shot.File)) throw FatalError(*error);
    }
    if (!g.ScreenshotRequested) return;
    g.ScreenshotRequested = false;
    std::filesystem::path dir = g.Data.Player().Data / "Screenshots";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string base = TimeStampedName();
    std::filesystem::path file = dir / (base + ".png");
    for (int n = 2; std::filesystem::exists(file); ++n)
        file = dir / (base + "-" + std::to_string(n) + ".png");
    // A screenshot that could not be written is told, in the message and on the screen.
    if (auto error = SaveScreenshot(back, file)) {
        ShowErrorMessage("zelk", *error);
        SetUpError(g.Form, ErrorCue::ScreenshotFailed);
    }
}

// A counted press on the options page: a volume button changes the volume at once; OK, once
// it has stored the options, stores the volumes with the other preferences.
void OptionsPagePress(Game& g) {
    Form1& f = g.Form;
    if (int button = VolumeButtonAt(f.MouseX, f.MouseY); button >= 0) {
        const Volumes v = StepVolumes({g.Prefs.MusicVolume, g.Prefs.EffectsVolume}, button);
        g.Prefs.MusicVolume = v.Music;
        g.Prefs.EffectsVolume = v.Effects;
        if (g.Audio) g.Audio->SetVolumes(v.Music, v.Effects);
        f.SndClick1 = 1;
        return;
    }
    // The difficulty applies from the next level loaded; the one being played keeps its own.
    if (int button = DifficultyButtonAt(f.MouseX, f.MouseY); button >= 0) {
        g.Prefs.Difficulty = f.Difficulty = StepDifficulty(g.Prefs.Difficulty, button);
        f.SndClick1 = 1;
        return;
    }
    const int ok = static_cast<int>(MenuButtons(MenuScreenPage::Options).size()) - 1;
    if (MenuButtonAt(MenuScreenPage::Options, f.MouseX, f.MouseY) == ok &&
        f.MenuPage != MenuScreenPage::Options) {
        g.StoredPrefs.MusicVolume = g.Prefs.MusicVolume;
        g.StoredPrefs.EffectsVolume = g.Prefs.EffectsVolume;
        g.StoredPrefs.Difficulty = g.Prefs.Difficulty;
        StorePreferences(g);
    }
}

} // namespace

void StorePreferences(Game& g) {
    if (g.PreferencesFile.empty()) return;
    if (auto error = WritePreferences(g.StoredPrefs, g.PreferencesFile))
        std::fprintf(stderr, "zelk: %s\n", error->c_str());
}

std::optional<std::string> SaveScreenshot(const Surface& back, const std::filesystem::path& file) {
    RgbImage image;
    image.Width = back.Width();
    image.Height = back.Height();
    image.Pixels.resize(static_cast<size_t>(image.Width) * image.Height * 3);
    const uint16_t* p = back.Data();
    for (size_t i = 0; i < static_cast<size_t>(image.Width) * image.Height; ++i) {
        image.Pixels[i * 3] = PixelRed(p[i]);
        image.Pixels[i * 3 + 1] = PixelGreen(p[i]);
        image.Pixels[i * 3 + 2] = PixelBlue(p[i]);
    }
    return WritePngFile(file, image);
}

StepSounds StepWorldOnScreen(Game& g) {
    return UpdateMap(g.Form, WorldArt(g));
}

void DoEvents(Game& g) {
    Form1& f = g.Form;
    const uint32_t call = g.EventCalls++;
    // SIGTERM or SIGINT: the program ends as after its last frame.
    const bool stopped = StopSignal();
    bool closed = false;
    if (stopped) f.LoopRunning = false;
    if (g.Window) {
        std::vector<KeyEvent> keys;
        if (g.Window->PumpEvents(keys)) {
            // Closing the window also ends a cinematic that is playing.
            closed = true;
            f.LoopRunning = false;
            f.VideoPlaying = false;
        }
        // Under a script the window's keys are not the player's; a replay takes its own.
        if (LiveInput(g)) g.PendingKeys.insert(g.PendingKeys.end(), keys.begin(), keys.end());
        if (g.Replayer) g.Replayer->ControlKeys(g, keys);
    }
    if (g.Replayer) g.Replayer->BeforeDispatch(g, call);
    std::vector<KeyEvent> keys;
    keys.swap(g.PendingKeys);
    if (g.Recorder) g.Recorder->EventsDispatched(g, call, keys, stopped, closed);
    for (const KeyEvent& k : keys) {
        if (k.Type == KeyEvent::KeyDown) {
            if (k.Code == kKeyF12) g.ScreenshotRequested = true;
            Form_KeyDown(g, k.Code, 0);
        } else if (k.Type == KeyEvent::Char) {
            Form_KeyPress(f, k.Code);
        }
    }
    RunDueTimers(g, RulesMillis(g));
}

int FrameLength(const Game& g) {
    const int normal = g.Form.FrameDelay + 4;
    return g.Prefs.GameSpeed == kNormalSpeed ? normal : SpeedFrameLength(g.Prefs.GameSpeed);
}

uint32_t RulesMillis(Game& g) {
    return g.Rules.Read(g.FrameClock->Millis(), FrameLength(g), g.Form.FrameDelay + 4,
                        BattleHeld(g.Form));
}

void RunFrame(Game& g) {
    Form1& f = g.Form;
    ++g.FrameNumber;
    g.EventCalls = 0;
    if (g.Recorder) g.Recorder->FrameStart(g);
    if (g.Replayer) g.Replayer->FrameStart(g);
    const uint32_t t0 = g.FrameClock->Millis();
    ApplyScript(g);
    DoEvents(g);
    ServeMusicRequests(f, g.Music);

    g.Graphics.Display.Cursor.reset();
    g.Graphics.Display.DrawsCursor = !WindowShowsCursor(g);
    if (f.MapViewOn) MapViewFrame(g);
    if (!f.InitialLoad) RequestsAndScreens(g);
    if (f.LevelWon) LevelDecided(g, f.PlayVictoryCinematic, "victory1.bmp");
    if (f.LevelLost) LevelDecided(g, f.PlayDefeatCinematic, "defeat1.bmp");
    if (f.CreditsOn) DrawCreditsScreen(f, g.Graphics);
    if (f.EpilogueOn) {
        f.MapViewOn = false;
        f.GameInProgress = false;
        DrawEpilogueScreen(f, g.Graphics);
    }
    ServeMusicRequests(f, g.Music);
    // The pointer the screens placed the cursor for.
    const Integer cursorX = f.MouseX, cursorY = f.MouseY;

    if (LiveInput(g)) g.Feed = g.Window->Poll();
    if (g.Replayer) g.Replayer->InputRead(g);
    if (g.Recorder) g.Recorder->InputRead(g);
    UpdateMouseCoors(f, g.Feed);
    ReadMouse(f, g.Feed);
    ReadKeyboard(f, g.Feed);
    const bool optionsPress =
        f.MenuOn && f.MenuPage == MenuScreenPage::Options && LeftButtonDown(f) && f.MouseReady;
    // A battle that stands still takes no clicks and no pointing.
    if (!(f.BattleOn && BattleHeld(f))) {
        // The clicks act on the hover flags of the previous poll's pointer (set in the battle
        // pass above); set again here from this poll's, they serve the next frame.
        CheckClicks(f, g.Graphics, g.Data);
        DrawPanelPresses(f, g.Graphics);
        CheckMouseOver(f);
    }
    if (optionsPress) OptionsPagePress(g);
    if (f.MenuOn) CheckMenuMouseOver(f);
    PlayInterfaceSounds(f, g.Sounds);
    ServeMusicRequests(f, g.Music);

    if (g.Recorder) g.Recorder->BeforeLevelRequests(g);
    ServeLevelRequests(g);

    TakeScreenshots(g);
    ShowWindowCursor(g, cursorX, cursorY);
    FlipDisplay(g.Graphics.Display, false);
    if (g.Options.CheckInvariants) {
        if (auto broken = BrokenInvariant(f))
            throw FatalError("After frame " + std::to_string(g.FrameNumber) +
                             " the world is broken: " + *broken + ".");
    }
    if (g.Recorder) g.Recorder->FrameEnd(g);
    if (g.Replayer) g.Replayer->FrameEnd(g);
    if (g.Options.Frames && g.FrameNumber >= *g.Options.Frames) {
        f.LoopRunning = false;
        return;
    }
    g.FrameClock->WaitUntil(t0 + static_cast<uint32_t>(FrameLength(g)));
}

void Game_Loop(Game& g) {
    // A replay ends with its last recorded frame, whatever ended the recorded run then.
    auto replayed = [&g] {
        return g.Replayer && g.FrameNumber >= g.Replayer->Recorded().LastFrame();
    };
    while (g.Form.LoopRunning && !StopSignal() && !replayed())
        RunFrame(g);
}

} // namespace zelk
