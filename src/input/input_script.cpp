/*
 * Turns input scripts from text into events and back, and plays them into the device feed and the
 * key queue. ReadInputScript loads a file for ParseInputScript, which cuts comments, reads line by
 * line through ParseScriptEvent and sorts the events by frame. PlayScriptFrame depends on that
 * order, as it walks the list once with a position the caller keeps between frames. ScriptLineText
 * is the way back and must stay in step with the words the parser knows.
 */
#include "input/input_script.h"

#include "input/whole_number.h"
#include "platform/keyboard_codes.h"
#include "platform/whole_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace zelk {

std::vector<std::string> ScriptWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

std::optional<std::string> ParseScriptEvent(const std::vector<std::string>& w, ScriptEvent& out) {
    // The event is built in a local copy, so a line that fails leaves the caller's event as it
    // was.
    ScriptEvent e;
    if (w.empty() || !WholeNumber(w[0], e.Frame) || e.Frame == 0)
        return "'" + (w.empty() ? std::string() : w[0]) +
               "' is not a frame number (frames count from 1)";
    const std::string kind = w.size() > 1 ? w[1] : "";
    // A last word other than 'down' counts as up here, so each branch that calls this checks the
    // word first.
    auto upOrDown = [&](ScriptEvent::Kind down, ScriptEvent::Kind up) {
        e.Type = w.back() == "down" ? down : up;
    };
    if (kind == "key") {
        // The key's name may hold blanks ("Left Shift"): all words up to the last.
        if (w.size() < 4 || (w.back() != "down" && w.back() != "up"))
            return "expected 'N key NAME down' or 'N key NAME up'";
        // For '5 key Left Shift down' the loop adds word 3 and stops before word 4, giving 'Left
        // Shift'.
        std::string name = w[2];
        for (size_t i = 3; i + 1 < w.size(); ++i)
            name += " " + w[i];
        auto codes = KeyCodesFromName(name);
        if (!codes) return "no key is named '" + name + "'";
        upOrDown(ScriptEvent::KeyDown, ScriptEvent::KeyUp);
        e.VirtualKey = codes->VirtualKey;
        e.ScanCode = codes->ScanCode;
    } else if (kind == "keycode") {
        if (w.size() != 5 || !WholeNumber(w[2], e.VirtualKey) || !WholeNumber(w[3], e.ScanCode) ||
            e.VirtualKey < 0 || e.VirtualKey > 255 || e.ScanCode < 0 || e.ScanCode > 255 ||
            (w[4] != "down" && w[4] != "up"))
            return "expected 'N keycode VIRTUAL-KEY SCAN-CODE down|up' (codes 0 to 255)";
        upOrDown(ScriptEvent::KeyDown, ScriptEvent::KeyUp);
    } else if (kind == "hold") {
        if (w.size() != 4 || !WholeNumber(w[2], e.ScanCode) || e.ScanCode < 0 || e.ScanCode > 255 ||
            (w[3] != "down" && w[3] != "up"))
            return "expected 'N hold SCAN-CODE down|up' (codes 0 to 255)";
        upOrDown(ScriptEvent::HoldDown, ScriptEvent::HoldUp);
    } else if (kind == "char") {
        // A blank or '#' cannot be given this way in a script file, since blanks split words and
        // '#' starts a comment; both go through 'code', as 32 and 35.
        if (w.size() != 3 || w[2].size() != 1) return "expected 'N char C'";
        e.Type = ScriptEvent::Char;
        e.Value = static_cast<unsigned char>(w[2][0]);
    } else if (kind == "code") {
        if (w.size() != 3 || !WholeNumber(w[2], e.Value) || e.Value < 0 || e.Value > 255)
            return "expected 'N code C' with a character code from 0 to 255";
        e.Type = ScriptEvent::Char;
    } else if (kind == "mouse") {
        if (w.size() != 4 || !WholeNumber(w[2], e.X) || !WholeNumber(w[3], e.Y))
            return "expected 'N mouse X Y'";
        if (e.X < 0 || e.X >= 800 || e.Y < 0 || e.Y >= 600)
            return "the point " + w[2] + "," + w[3] + " lies off the 800 x 600 screen";
        e.Type = ScriptEvent::Mouse;
    } else if (kind == "button") {
        static constexpr const char* kButtons[] = {"left", "right", "middle", "extra"};
        auto named = std::find(std::begin(kButtons), std::end(kButtons), w.size() > 2 ? w[2] : "");
        if (w.size() != 4 || named == std::end(kButtons) || (w[3] != "down" && w[3] != "up"))
            return "expected 'N button left|right|middle|extra down|up'";
        upOrDown(ScriptEvent::ButtonDown, ScriptEvent::ButtonUp);
        // The position in the table is the button number, so its order has to match the index
        // PlayScriptEvent uses and the table in ScriptLineText.
        e.Value = static_cast<int>(named - std::begin(kButtons));
    } else {
        return "expected key, keycode, hold, char, code, mouse or button after the frame number";
    }
    out = e;
    return std::nullopt;
}

std::string ScriptLineText(const ScriptEvent& e) {
    std::string line = std::to_string(e.Frame);
    auto upDown = [](bool down) { return down ? " down" : " up"; };
    switch (e.Type) {
    case ScriptEvent::KeyDown:
    case ScriptEvent::KeyUp: {
        bool down = e.Type == ScriptEvent::KeyDown;
        // A pair of codes without a name falls back to 'keycode', which keeps both numbers.
        std::string name = KeyNameFromCodes({e.VirtualKey, e.ScanCode});
        if (!name.empty()) return line + " key " + name + upDown(down);
        return line + " keycode " + std::to_string(e.VirtualKey) + " " +
               std::to_string(e.ScanCode) + upDown(down);
    }
    case ScriptEvent::HoldDown:
    case ScriptEvent::HoldUp:
        return line + " hold " + std::to_string(e.ScanCode) +
               upDown(e.Type == ScriptEvent::HoldDown);
    case ScriptEvent::Char:
        // Only a visible ASCII character survives as a word of its own; the blank (32), '#' (35)
        // and control characters are written by number.
        if (e.Value > ' ' && e.Value < 127 && e.Value != '#')
            return line + " char " + std::string(1, static_cast<char>(e.Value));
        return line + " code " + std::to_string(e.Value);
    case ScriptEvent::Mouse:
        return line + " mouse " + std::to_string(e.X) + " " + std::to_string(e.Y);
    case ScriptEvent::ButtonDown:
    case ScriptEvent::ButtonUp: {
        static constexpr const char* kButtons[] = {"left", "right", "middle", "extra"};
        // The mask keeps the index inside the four names: 5 would read entry 1.
        return line + " button " + kButtons[static_cast<size_t>(e.Value) & 3] +
               upDown(e.Type == ScriptEvent::ButtonDown);
    }
    }
    return line;
}

std::optional<std::string> ParseInputScript(const std::string& text, const std::string& fileName,
                                            std::vector<ScriptEvent>& parsed) {
    std::vector<ScriptEvent> events;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // A line holding nothing but a comment ends up without words and is skipped, yet it still
        // counts towards the line number in messages.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::vector<std::string> w = ScriptWords(line);
        if (w.empty()) continue;
        ScriptEvent e;
        if (auto wrong = ParseScriptEvent(w, e))
            return fileName + " line " + std::to_string(number) + ": " + *wrong;
        events.push_back(e);
    }
    // The sort must be stable: a press and a release of one key in the same frame have to play in
    // file order.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.Frame < b.Frame; });
    parsed = std::move(events);
    return std::nullopt;
}

void PlayScriptEvent(const ScriptEvent& e, DeviceFeed& feed, std::vector<KeyEvent>& keys) {
    switch (e.Type) {
    case ScriptEvent::KeyDown:
    case ScriptEvent::KeyUp: {
        bool down = e.Type == ScriptEvent::KeyDown;
        // Code 0 stands for a key without a scan code, so only its event is queued and no state
        // changes.
        if (e.ScanCode) feed.Keys[static_cast<size_t>(e.ScanCode)] = down ? 128 : 0;
        keys.push_back({down ? KeyEvent::KeyDown : KeyEvent::KeyUp, e.VirtualKey, e.ScanCode});
        // The virtual-key code doubles as the character here, and a release adds none.
        if (down && TypesControlCharacter(e.VirtualKey))
            keys.push_back({KeyEvent::Char, e.VirtualKey, 0});
        break;
    }
    case ScriptEvent::HoldDown:
    case ScriptEvent::HoldUp:
        feed.Keys[static_cast<size_t>(e.ScanCode) & 255] =
            e.Type == ScriptEvent::HoldDown ? 128 : 0;
        break;
    case ScriptEvent::Char:
        keys.push_back({KeyEvent::Char, e.Value, 0});
        break;
    case ScriptEvent::Mouse:
        feed.PointerX = e.X;
        feed.PointerY = e.Y;
        break;
    case ScriptEvent::ButtonDown:
    case ScriptEvent::ButtonUp:
        feed.Buttons[static_cast<size_t>(e.Value) & 3] =
            e.Type == ScriptEvent::ButtonDown ? 128 : 0;
        break;
    }
}

void PlayScriptFrame(const std::vector<ScriptEvent>& script, size_t& next, uint32_t frame,
                     DeviceFeed& feed, std::vector<KeyEvent>& keys) {
    // With events at frames 3, 5, 5 and 8 and the position at the start, frame 5 passes over the
    // first, plays the next two and stops before the last, leaving next at 3.
    while (next < script.size() && script[next].Frame <= frame) {
        const ScriptEvent& e = script[next++];
        if (e.Frame == frame) PlayScriptEvent(e, feed, keys);
    }
}

std::optional<std::string> ReadInputScript(const std::filesystem::path& path,
                                           std::vector<ScriptEvent>& events) {
    std::string why;
    // A failed read is reported the same way as a bad line, as a message naming the path.
    auto text = ReadWholeFile(path, kInputScriptLimit, why);
    if (!text) return "The input script " + path.string() + " cannot be opened: " + why + ".";
    return ParseInputScript(*text, path.string(), events);
}

} // namespace zelk
