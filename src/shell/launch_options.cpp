#include "shell/launch_options.h"

#include "interface/command_list.h"

#include <algorithm>
#include <charconv>

namespace zelk {

namespace {

template <typename T> bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "A:B" into its two parts.
bool SplitAtColon(const std::string& text, std::string& a, std::string& b) {
    auto colon = text.find(':');
    if (colon == std::string::npos) return false;
    a = text.substr(0, colon);
    b = text.substr(colon + 1);
    return true;
}

constexpr const char* kArcNames[] = {"the opening arc", "the good arc", "the evil arc"};

// The valid --battle values, one "arc N (NAME): levels 1 to M" per arc, joined by `separator`.
std::string BattleRanges(const std::string& separator) {
    std::string text;
    for (int arc = 1; LevelsInArc(arc) > 0; ++arc) {
        if (arc > 1) text += separator;
        text += "arc " + std::to_string(arc) + " (" + kArcNames[arc - 1] + "): levels 1 to " +
                std::to_string(LevelsInArc(arc));
    }
    return text;
}

} // namespace

int LevelsInArc(int arc) {
    switch (arc) {
    case 1:
        return 8;
    case 2:
    case 3:
        return 6;
    default:
        return 0;
    }
}

std::optional<std::string> ParseLaunchOptions(const std::vector<std::string>& args,
                                              LaunchOptions& parsed) {
    LaunchOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The value after an option that takes one; null when the arguments end first.
        auto value = [&]() -> const std::string* {
            return i + 1 < args.size() ? &args[++i] : nullptr;
        };
        if (arg == "--help" || arg == "-h") {
            options.ShowHelp = true;
        } else if (arg == "--version") {
            options.ShowVersion = true;
        } else if (arg == "--headless") {
            options.Headless = true;
        } else if (arg == "--check-invariants") {
            options.CheckInvariants = true;
        } else if (arg == "--virtual-clock") {
            options.VirtualClock = true;
        } else if (arg == "--windowed") {
            options.Windowed = true;
        } else if (arg == "--seed") {
            const std::string* v = value();
            uint64_t seed = 0;
            if (!v) return arg + " needs a value";
            if (!ParseNumber(*v, seed)) return "--seed takes a whole number, not '" + *v + "'";
            options.Seed = seed;
        } else if (arg == "--scale") {
            const std::string* v = value();
            if (!v) return arg + " needs a value";
            if (!ParseNumber(*v, options.Scale) || options.Scale < 1 || options.Scale > 8)
                return "--scale takes a whole number from 1 to 8, not '" + *v + "'";
            options.Windowed = true;
        } else if (arg == "--frames") {
            const std::string* v = value();
            uint32_t n = 0;
            if (!v) return arg + " needs a value";
            if (!ParseNumber(*v, n) || n == 0)
                return "--frames takes a whole number from 1, not '" + *v + "'";
            options.Frames = n;
        } else if (arg == "--trace-opponent") {
            const std::string* v = value();
            if (!v) return arg + " needs a value";
            options.TraceOpponent = *v;
        } else if (arg == "--input") {
            const std::string* v = value();
            if (!v) return arg + " needs a value";
            options.InputScript = *v;
        } else if (arg == "--screenshot") {
            const std::string* v = value();
            if (!v) return arg + " needs a value";
            std::string frame, file;
            ScreenshotRequest shot;
            if (!SplitAtColon(*v, frame, file) || !ParseNumber(frame, shot.Frame) ||
                shot.Frame == 0 || file.empty())
                return "--screenshot takes FRAME:FILE.png (frames count from 1), not '" + *v + "'";
            shot.File = file;
            options.Screenshots.push_back(shot);
        } else if (arg == "--battle" || arg == "--elements") {
            const std::string* v = value();
            if (!v) return arg + " needs a value";
            std::string a, l;
            int arc = 0, level = 0;
            if (!SplitAtColon(*v, a, l) || !ParseNumber(a, arc) || !ParseNumber(l, level) ||
                level < 1 || level > LevelsInArc(arc))
                return arg + " takes ARC:LEVEL (" + BattleRanges("; ") + "), not '" + *v + "'";
            (arg == "--battle" ? options.Battle : options.ElementScreen) = std::pair{arc, level};
        } else {
            return "unknown option '" + arg + "' (see --help)";
        }
    }
    if (options.Battle && options.ElementScreen) {
        return "--battle and --elements each choose where the game starts: give one of them";
    }
    // A screenshot of a frame that is never run would silently never be written.
    if (options.Frames)
        for (const ScreenshotRequest& shot : options.Screenshots)
            if (shot.Frame > *options.Frames) {
                return "--screenshot " + std::to_string(shot.Frame) + ":" + shot.File.string() +
                       " is past the last frame (--frames " + std::to_string(*options.Frames) +
                       "): it would never be taken";
            }
    parsed = std::move(options);
    return std::nullopt;
}

namespace {

// The commands of the game, a line each: the control in a column, then what it does.
std::string CommandLines() {
    std::string lines;
    for (const Command& c : Commands()) {
        std::string control = std::string("  ") + c.Control;
        control.resize(std::max<size_t>(control.size() + 2, 50), ' ');
        lines += control + c.Action + "\n";
    }
    return lines;
}

} // namespace

std::string LaunchHelp() {
    return std::string("Usage: zelk [OPTION]...\n") +
           "Two gods fight over a world of elements, mana and manastones.\n"
           "\n"
           "  --windowed            play in a window instead of full screen (Alt+Enter switches)\n"
           "  --scale N             play in a window N times 800 x 600 (less where the screen\n"
           "                        is too small)\n"
           "  --battle ARC:LEVEL    start that level's battle straight after loading:\n"
           "                          " +
           BattleRanges("\n                          ") + "\n" +
           "  --elements ARC:LEVEL  start at that level's element-selection screen instead;\n"
           "                        its OK starts the battle\n" +
           "  --seed N              seed the random generator with N, for a reproducible run\n"
           "\n"
           "Running without a person (tests and tools):\n"
           "  --headless            open no window and no audio device\n"
           "  --virtual-clock       let every frame last exactly 60 ms of game time, at once\n"
           "  --frames N            end the program after frame N\n"
           "  --input FILE          play the input events of FILE, one a line:\n"
           "                          N key NAME down|up   (NAME as SDL names keys: F6, Escape,\n"
           "                                                Space, Left Shift, A)\n"
           "                          N char C\n"
           "                          N mouse X Y          (game pixels, 800 x 600)\n"
           "                          N button left|right down|up\n"
           "                        each applied at the start of frame N; # starts a comment\n"
           "  --screenshot N:FILE   save frame N as a PNG picture, just before it is shown\n"
           "                        (may be repeated)\n"
           "  --check-invariants    after every frame check the world's invariants (counts,\n"
           "                        slots, positions on the map) and end with a message when\n"
           "                        one is broken\n"
           "  --trace-opponent FILE write a line to FILE for every turn of the computer\n"
           "                        opponent: the frame, its phase, mana, force and target,\n"
           "                        and what it deployed or sent where\n"
           "  --help                show this help\n"
           "  --version             show the version\n"
           "\n"
           "While playing (F12 saves a screenshot in the Screenshots folder; game speed,\n"
           "volumes and the mana readout are kept in preferences.ini beside zelk.ini):\n" +
           CommandLines();
}

std::string LaunchVersion() {
    return "zelk " ZELK_VERSION "\n";
}

} // namespace zelk
