#include "shell/keyboard.h"

#include "battle/mana.h"
#include "interface/control_groups.h"
#include "media/cinematics.h"
#include "platform/font_files.h"
#include "platform/message_box.h"
#include "render/display.h"
#include "screens/messages.h"
#include "screens/story_screens.h"
#include "shell/main_loop.h"
#include "shell/replay_session.h"
#include "shell/save_slot.h"
#include "shell/screen_flow.h"
#include "world/error_cue.h"

#include <cstdio>

namespace zelk {

namespace {

void Toggle(bool& flag) {
    flag = !flag;
}

bool AnyRequestOrScreen(const Form1& f) {
    return f.InitialLoad || f.LoadLevelPending || f.StartBattle || f.MenuOn || f.BriefingOn ||
           f.ElementScreenOn || f.PlayIntroCinematic || f.PlayVictoryCinematic ||
           f.PlayDefeatCinematic || f.PlayGoodEndCinematic || f.PlayEvilEndCinematic;
}

constexpr int kKeyP = 'P';
constexpr int kKeyF1 = 112;
constexpr int kKeyPlus = 187, kKeyPadPlus = 107;   // "=+" on the main keyboard, keypad +
constexpr int kKeyMinus = 189, kKeyPadMinus = 109; // "-_" on the main keyboard, keypad -
constexpr uint32_t kDoublePressMs = 500;
constexpr uint32_t kSpeedCueMs = 1500;

void ChangeSpeed(Game& g, int steps) {
    const int speed = StepSpeed(g.Prefs.GameSpeed, steps);
    g.SpeedCueUntil = g.FrameClock->Millis() + kSpeedCueMs;
    if (speed == g.Prefs.GameSpeed) return;
    g.Prefs.GameSpeed = g.StoredPrefs.GameSpeed = speed;
    StorePreferences(g);
}

void ControlGroupKey(Game& g, int n) {
    Form1& f = g.Form;
    if (f.KeyState[kScanLeftCtrl] || f.KeyState[kScanRightCtrl]) {
        StoreControlGroup(f, n);
        g.LastGroupKey = 0;
        return;
    }
    const uint32_t now = g.FrameClock->Millis();
    const bool twice = g.LastGroupKey == n && now - g.LastGroupMillis <= kDoublePressMs;
    if (!SelectControlGroup(f, n)) return;
    if (twice) CentreOnControlGroup(f, n);
    g.LastGroupKey = twice ? 0 : n;
    g.LastGroupMillis = now;
}

// The keys of the player's aids in a live battle on the screen. True when the key was one
// of them or is held back because the battle stands still; the original keys follow
// otherwise.
bool PlayerAidKey(Game& g, int KeyCode) {
    Form1& f = g.Form;
    if (KeyCode == kKeyF1) {
        f.HelpShown = !f.HelpShown;
        return true;
    }
    if (KeyCode == kKeyEscape && f.HelpShown) {
        f.HelpShown = false;
        return true;
    }
    if (KeyCode == kKeyPlus || KeyCode == kKeyPadPlus || KeyCode == kKeyMinus ||
        KeyCode == kKeyPadMinus) {
        ChangeSpeed(g, KeyCode == kKeyPlus || KeyCode == kKeyPadPlus ? 1 : -1);
        return true;
    }
    if (KeyCode == kKeyP && !f.HelpShown) {
        f.Paused = !f.Paused;
        return true;
    }
    if (BattleHeld(f))
        return !(KeyCode == kKeyEscape || KeyCode == kKeyF6 || KeyCode == kKeyF7 ||
                 KeyCode == kKeyF12);
    if (KeyCode >= '1' && KeyCode <= '9') {
        ControlGroupKey(g, KeyCode - '0');
        return true;
    }
    return false;
}

} // namespace

void Form_KeyPress(Form1& f, int /*KeyAscii*/) {
    f.VideoPlaying = false;
}

void Form_KeyDown(Game& g, int KeyCode, int /*Shift*/) {
    Form1& f = g.Form;
    // A game loaded during the victory, defeat or ending film would be cleared by the film's
    // follow-up: there F7 does nothing at all.
    if (KeyCode == kKeyF7 && g.Cinematics && g.Cinematics->Playing() &&
        (f.PlayVictoryCinematic || f.PlayDefeatCinematic || f.PlayGoodEndCinematic ||
         f.PlayEvilEndCinematic))
        return;
    f.VideoPlaying = false;

    if (f.BattleOn && f.MapViewOn && !f.MenuOn && PlayerAidKey(g, KeyCode)) return;

    if (KeyCode == kKeyM && f.oMana > 0 && !f.oStonePlacing) {
        // The button drawn pressed here, between two frames, would be painted over by the next
        // frame's map and panel before it is shown: nothing is drawn.
        f.StonePending = true;
        return;
    }

    if (KeyCode == kKeyF6 && f.GameInProgress && !AnyRequestOrScreen(f)) {
        // A save that failed is told, never reported as saved; the text says so itself.
        if (auto error = SaveGameData(f, g.Data.Player().Data))
            ShowErrorMessage("zelk", *error);
        else
            SetUpError(f, ErrorCue::GameSaved);
    }
    if (KeyCode == kKeyF7) {
        if (auto error = LoadGameData(f, g.Data)) ShowErrorMessage("zelk", *error);
    }

    if (KeyCode == kKeyEscape) {
        if (f.MenuOn && f.GameInProgress) {
            ResumeBattle(f);
            return;
        }
        if (f.MenuOn && f.MenuPage == MenuScreenPage::Options && !f.MenuNotice.empty()) {
            // OK could not store the options (its notice shows): Esc goes back to the main
            // page with the options still in effect, as they stay after the failed OK.
            f.MenuPage = MenuScreenPage::Main;
            f.MenuNotice.clear();
            return;
        }
        if (f.EpilogueOn) {
            // The epilogue would keep drawing over a menu opened now: skip to the credits.
            EndEpilogue(f, g.Graphics);
            return;
        }
        if (!f.LevelLost && !f.LevelWon && !f.BriefingOn && !f.MenuOn) ShowMenu(f);
        if (f.BriefingOn) {
            SetTextFont(g.Graphics.Display, kGameTextFont, 12, Rgb(255, 255, 255));
            f.BriefingOn = false;
            f.ElementScreenOn = true;
        }
        if (f.LevelWon || f.LevelLost) {
            g.Music.StopTune();
            AfterLevelDecided(f, g.Data);
        }
    }

    if (KeyCode == kKeyC) Toggle(f.DebugOn);
    if (KeyCode == kKeyL) {
        Toggle(f.CollisionOverlayOn);
        f.CollisionFading = true;
    }
    if (KeyCode == kKeySpace) Toggle(f.PanelVisible);

    if (f.DebugOn) {
        // The keys that decide a level act only while there is one to decide: outside a
        // battle (after the campaign's end, say) the next level to load may not exist.
        const bool battle = f.BattleOn;
        if ((KeyCode == kKeyG || KeyCode == kKeyE) && battle) {
            f.CampaignArc = KeyCode == kKeyG ? 2 : 3;
            f.CampaignLevel = static_cast<Integer>(f.FinalArcEnd - 1);
            f.LevelWon = true;
        }
        if (KeyCode == kKeyS) Toggle(f.ShadowsOn);
        if (KeyCode == kKeyM) Toggle(f.ShowMapCoords);
        if (KeyCode == kKeyF) Toggle(f.ShowFps);
        if (KeyCode == kKeyV && battle) f.LevelWon = true;
        if (KeyCode == kKeyY) {
            f.CampaignArc = static_cast<Integer>(f.CampaignArc >= 3 ? 1 : f.CampaignArc + 1);
            // A final arc is shorter than the opening one: the position stays in the arc.
            const Integer last =
                static_cast<Integer>((f.CampaignArc == 1 ? f.OpeningArcEnd : f.FinalArcEnd) - 1);
            if (f.CampaignLevel > last) f.CampaignLevel = last;
        }
    }
}

void tmTimeLimit_Timer(Form1& f) {
    f.TimeElapsed = f.TimeElapsed + 1;
}

int RunDueTimers(Game& g, uint32_t now) {
    Form1& f = g.Form;
    f.TimerClock = now;
    auto due = [&](Timer& t) {
        if (!t.Enabled || static_cast<int32_t>(now - t.NextDue) < 0) return false;
        t.NextDue += t.Interval;
        if (static_cast<int32_t>(now - t.NextDue) >= 0) t.NextDue = now + t.Interval;
        return true;
    };
    int ticks = 0;
    if (due(f.tmErrorDelay)) ++ticks, tmErrorDelay_Timer(f);
    if (due(f.tmMessages)) ++ticks, tmMessages_Timer(f);
    if (due(f.tmTimeLimit)) ++ticks, tmTimeLimit_Timer(f);
    if (due(f.tmMusic)) {
        ++ticks;
        // Whether the tune has ended is the sound device's: a replay answers as recorded.
        if (g.Recorder || g.Replayer)
            tmMusic_Timer(f, g.Music, [&g](bool ended) { return TuneEnded(g, ended); });
        else
            tmMusic_Timer(f, g.Music);
    }
    if (due(f.tmMStone)) ++ticks, tmMStone_Timer(f);
    return ticks;
}

} // namespace zelk
