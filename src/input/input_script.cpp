#include "input/input_script.h"

#include "platform/keyboard_codes.h"
#include "platform/whole_file.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace zelk {

namespace {

template <typename T> bool Number(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

} // namespace

std::optional<std::string> ParseInputScript(const std::string& text, const std::string& fileName,
                                            std::vector<ScriptEvent>& parsed) {
    std::vector<ScriptEvent> events;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        auto fail = [&](const std::string& what) {
            std::string message = fileName;
            return message.append(" line ")
                .append(std::to_string(number))
                .append(": ")
                .append(what);
        };
        ScriptEvent e;
        if (!Number(w[0], e.Frame) || e.Frame == 0)
            return fail("'" + w[0] + "' is not a frame number (frames count from 1)");
        const std::string kind = w.size() > 1 ? w[1] : "";
        if (kind == "key") {
            // The key's name may hold blanks ("Left Shift"): all words up to the last.
            if (w.size() < 4 || (w.back() != "down" && w.back() != "up"))
                return fail("expected 'N key NAME down' or 'N key NAME up'");
            std::string name = w[2];
            for (size_t i = 3; i + 1 < w.size(); ++i)
                name += " " + w[i];
            auto codes = KeyCodesFromName(name);
            if (!codes) return fail("no key is named '" + name + "'");
            e.Type = w.back() == "down" ? ScriptEvent::KeyDown : ScriptEvent::KeyUp;
            e.VirtualKey = codes->VirtualKey;
            e.ScanCode = codes->ScanCode;
        } else if (kind == "char") {
            if (w.size() != 3 || w[2].size() != 1) return fail("expected 'N char C'");
            e.Type = ScriptEvent::Char;
            e.Value = static_cast<unsigned char>(w[2][0]);
        } else if (kind == "mouse") {
            if (w.size() != 4 || !Number(w[2], e.X) || !Number(w[3], e.Y))
                return fail("expected 'N mouse X Y'");
            if (e.X < 0 || e.X >= 800 || e.Y < 0 || e.Y >= 600)
                return fail("the point " + w[2] + "," + w[3] + " lies off the 800 x 600 screen");
        } else if (kind == "button") {
            if (w.size() != 4 || (w[2] != "left" && w[2] != "right") ||
                (w[3] != "down" && w[3] != "up"))
                return fail("expected 'N button left|right down|up'");
            e.Type = w[3] == "down" ? ScriptEvent::ButtonDown : ScriptEvent::ButtonUp;
            e.Value = w[2] == "left" ? 0 : 1;
        } else {
            return fail("expected key, char, mouse or button after the frame number");
        }
        if (kind == "mouse") e.Type = ScriptEvent::Mouse;
        events.push_back(e);
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.Frame < b.Frame; });
    parsed = std::move(events);
    return std::nullopt;
}

void PlayScriptFrame(const std::vector<ScriptEvent>& script, size_t& next, uint32_t frame,
                     DeviceFeed& feed, std::vector<KeyEvent>& keys) {
    while (next < script.size() && script[next].Frame <= frame) {
        const ScriptEvent& e = script[next++];
        if (e.Frame < frame) continue;
        switch (e.Type) {
        case ScriptEvent::KeyDown:
        case ScriptEvent::KeyUp: {
            bool down = e.Type == ScriptEvent::KeyDown;
            if (e.ScanCode) feed.Keys[static_cast<size_t>(e.ScanCode)] = down ? 128 : 0;
            keys.push_back({down ? KeyEvent::KeyDown : KeyEvent::KeyUp, e.VirtualKey, e.ScanCode});
            if (down && TypesControlCharacter(e.VirtualKey))
                keys.push_back({KeyEvent::Char, e.VirtualKey, 0});
            break;
        }
        case ScriptEvent::Char:
            keys.push_back({KeyEvent::Char, e.Value, 0});
            break;
        case ScriptEvent::Mouse:
            feed.PointerX = e.X;
            feed.PointerY = e.Y;
            break;
        case ScriptEvent::ButtonDown:
        case ScriptEvent::ButtonUp:
            feed.Buttons[static_cast<size_t>(e.Value)] =
                e.Type == ScriptEvent::ButtonDown ? 128 : 0;
            break;
        }
    }
}

std::optional<std::string> ReadInputScript(const std::filesystem::path& path,
                                           std::vector<ScriptEvent>& events) {
    std::string why;
    auto text = ReadWholeFile(path, kInputScriptLimit, why);
    if (!text) return "The input script " + path.string() + " cannot be opened: " + why + ".";
    return ParseInputScript(*text, path.string(), events);
}

} // namespace zelk
