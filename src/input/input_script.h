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
    enum Kind { KeyDown, KeyUp, Char, Mouse, ButtonDown, ButtonUp } Type = KeyDown;
    uint32_t Frame = 0;
    int VirtualKey = 0; // keys
    int ScanCode = 0;   // keys
    int Value = 0;      // Char: the character; buttons: 0 left, 1 right
    int X = 0, Y = 0;   // Mouse: game pixels
};

// Reads an input script: one event a line, "#" starts a comment, lines
//   N key NAME down|up     (NAME as SDL names keys: F6, Escape, Space, Left Shift, A)
//   N char C
//   N mouse X Y            (game pixels)
//   N button left|right down|up
// The events go into `events`, ordered by frame, in file order within a frame. Returns what
// is wrong, naming the file and the line; `events` is then left as it was.
std::optional<std::string> ParseInputScript(const std::string& text, const std::string& fileName,
                                            std::vector<ScriptEvent>& events);
std::optional<std::string> ReadInputScript(const std::filesystem::path& path,
                                           std::vector<ScriptEvent>& events);

// Plays a script's events of frame `frame` as the window's would arrive: from event `next`
// on (which it advances past them), the pointer, buttons and keys into `feed`, the key and
// character events onto `keys`. Events of earlier frames are skipped.
void PlayScriptFrame(const std::vector<ScriptEvent>& script, size_t& next, uint32_t frame,
                     DeviceFeed& feed, std::vector<KeyEvent>& keys);

} // namespace zelk
