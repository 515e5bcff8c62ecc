#include "shell/launch_options.h"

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

} // namespace

std::optional<LaunchOptions> ParseLaunchOptions(const std::vector<std::string>& args,
                                                std::string& error) {
    LaunchOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        auto fail = [&](const std::string& what) {
            error = what;
            return std::nullopt;
        };
        if (arg == "--help" || arg == "-h") {
            options.ShowHelp = true;
        } else if (arg == "--headless") {
            options.Headless = true;
        } else if (arg == "--virtual-clock") {
            options.VirtualClock = true;
        } else if (arg == "--windowed") {
            options.Windowed = true;
        } else if (arg == "--seed") {
            const std::string* v = value();
            uint64_t seed = 0;
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, seed))
                return fail("--seed takes a whole number, not '" + *v + "'");
            options.Seed = seed;
        } else if (arg == "--scale") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, options.Scale) || options.Scale < 1 || options.Scale > 8)
                return fail("--scale takes a whole number from 1 to 8, not '" + *v + "'");
            options.Windowed = true;
        } else if (arg == "--frames") {
            const std::string* v = value();
            uint32_t n = 0;
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, n) || n == 0)
                return fail("--frames takes a whole number from 1, not '" + *v + "'");
            options.Frames = n;
        } else if (arg == "--trace-opponent") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            options.TraceOpponent = *v;
        } else if (arg == "--input") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            options.InputScript = *v;
        } else if (arg == "--screenshot") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            std::string frame, file;
            ScreenshotRequest shot;
            if (!SplitAtColon(*v, frame, file) || !ParseNumber(frame, shot.Frame) ||
                shot.Frame == 0 || file.empty())
                return fail("--screenshot takes FRAME:FILE.png (frames count from 1), not '" + *v +
                            "'");
            shot.File = file;
            options.Screenshots.push_back(shot);
        } else if (arg == "--battle") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            std::string a, l;
            int arc = 0, level = 0;
            if (!SplitAtColon(*v, a, l) || !ParseNumber(a, arc) || !ParseNumber(l, level) ||
                arc < 1 || arc > 3 || level < 1 || level > (arc == 1 ? 8 : 6))
                return fail("--battle takes ARC:LEVEL (arc 1 with levels 1 to 8, arcs 2 and 3 "
                            "with levels 1 to 6), not '" +
                            *v + "'");
            options.Battle = std::pair{arc, level};
        } else {
            return fail("unknown option '" + arg + "' (see --help)");
        }
    }
    return options;
}

std::string LaunchHelp() {
    return "Usage: zelk [OPTION]...\n"
           "Two gods fight over a world of elements, mana and manastones.\n"
           "\n"
           "  --windowed            play in a window instead of full screen (Alt+Enter switches)\n"
           "  --scale N             play in a window N times 800 x 600\n"
           "  --battle ARC:LEVEL    start that level's battle straight after loading\n"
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
           "  --trace-opponent FILE write a line to FILE for every turn of the computer\n"
           "                        opponent: the frame, its phase, mana, force and target,\n"
           "                        and what it deployed or sent where\n"
           "  --help                show this help\n"
           "\n"
           "While playing, F12 saves a screenshot in the Screenshots folder.\n";
}

} // namespace zelk
