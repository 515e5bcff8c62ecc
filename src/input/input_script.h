#pragma once
#include "platform/devices.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zelk {

// One scripted input event, applied at the start of its frame.
struct ScriptEvent {
    enum Kind {
        KeyDown,
        KeyUp,
        Char,
        Mouse,
        ButtonDown,
        ButtonUp,
        HoldDown,
        HoldUp
    } Type = KeyDown;
    uint32_t Frame = 0;
    int VirtualKey = 0; // keys
    int ScanCode = 0;   // keys, holds
    int Value = 0;      // Char: the character; buttons: 0 left, 1 right, 2 middle, 3 extra
    int X = 0, Y = 0;   // Mouse: game pixels
};

// Reads an input script: one event a line, "#" starts a comment, lines
//   N key NAME down|up     (NAME as SDL names keys: F6, Escape, Space, Left Shift, A)
//   N keycode VK SCAN down|up   (a key by its virtual-key code and PC scan code)
//   N hold SCAN down|up    (the keyboard state of one key, without a key event)
//   N char C
//   N code C               (a character by its code: a blank, "#", a control character)
//   N mouse X Y            (game pixels)
//   N button left|right|middle|extra down|up
// The events go into `events`, ordered by frame, in file order within a frame. Returns what
// is wrong, naming the file and the line; `events` is then left as it was.
std::optional<std::string> ParseInputScript(const std::string& text, const std::string& fileName,
                                            std::vector<ScriptEvent>& events);
std::optional<std::string> ReadInputScript(const std::filesystem::path& path,
                                           std::vector<ScriptEvent>& events);

// The words of one line, split at blanks.
std::vector<std::string> ScriptWords(const std::string& line);
// Reads one line's words (frame number first) into `e`; returns what is wrong otherwise.
std::optional<std::string> ParseScriptEvent(const std::vector<std::string>& words, ScriptEvent& e);
// The line that ParseScriptEvent reads back as `e`.
std::string ScriptLineText(const ScriptEvent& e);
// Plays one event as the window's would arrive: into `feed`, and onto `keys`.
void PlayScriptEvent(const ScriptEvent& e, DeviceFeed& feed, std::vector<KeyEvent>& keys);

// Plays a script's events of frame `frame` as the window's would arrive: from event `next`
// on (which it advances past them), the pointer, buttons and keys into `feed`, the key and
// character events onto `keys`. Events of earlier frames are skipped.
void PlayScriptFrame(const std::vector<ScriptEvent>& script, size_t& next, uint32_t frame,
                     DeviceFeed& feed, std::vector<KeyEvent>& keys);

} // namespace zelk
