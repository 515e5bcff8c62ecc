/*
 * Turns the command line into LaunchOptions, or into a message that says what is wrong with it.
 * One loop reads the arguments in order and checks each value by itself. The rules between options
 * follow after the loop, so the order in which options are given does not matter to them. Options
 * are gathered in a local copy and handed over only when everything passed, so the caller's
 * options are unchanged after an error.
 */
#include "shell/launch_options.h"

#include <charconv>

namespace zelk {

namespace {

// The whole text must be the number: "12x", an empty text, a leading plus or space, and a value
// too large for T all fail. An unsigned T also refuses a minus sign. After a failure `out` may
// still have been written, as "12x" leaves 12 there.
template <typename T> bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "A:B" into its two parts.
bool SplitAtColon(const std::string& text, std::string& a, std::string& b) {
    // Only the first colon splits, so a file name may hold more of them: "5:a:b.png" gives "5" and
    // "a:b.png".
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
    // Stops at the first arc without levels, now 4, so arcs must be numbered without a gap.
    for (int arc = 1; LevelsInArc(arc) > 0; ++arc) {
        if (arc > 1) text += separator;
        text += ArcLevels(arc);
    }
    return text;
}

} // namespace

// The 0 for an unknown arc ends the loop in BattleRanges and makes the range check of --battle
// refuse every level of that arc.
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

// Precondition: `arc` is 1 to 3, as it indexes kArcNames; a new arc needs a name there as well as
// a level count.
std::string ArcLevels(int arc) {
    return "arc " + std::to_string(arc) + " (" + kArcNames[arc - 1] + "): levels 1 to " +
           std::to_string(LevelsInArc(arc));
}

std::optional<std::string> ParseLaunchOptions(const std::vector<std::string>& args,
                                              LaunchOptions& parsed) {
    LaunchOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The value after an option that takes one; null when the arguments end first.
        auto value = [&]() -> const std::string* {
            // Moving i on here keeps the loop from reading the value as an option of its own.
            return i + 1 < args.size() ? &args[++i] : nullptr;
        };
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a later mistake is still reported instead of the
            // help.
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
            // The number is parsed straight into the local options; a value out of range does no
            // harm there because the return drops them.
            if (!ParseNumber(*v, options.Scale) || options.Scale < 1 || options.Scale > 8)
                return "--scale takes a whole number from 1 to 8, not '" + *v + "'";
            // A scale implies a window, so --windowed need not be given with it.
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
        } else if (arg == "--replay" || arg == "--record") {
            const std::string* v = value();
            if (!v) return arg + " needs a value";
            (arg == "--replay" ? options.Replay : options.Record) = *v;
        } else if (arg == "--verify") {
            options.Verify = true;
        } else if (arg == "--stats") {
            options.Stats = true;
        } else if (arg == "--input") {
            const std::string* v = value();
            if (!v) return arg + " needs a value";
            options.InputScript = *v;
        } else if (arg == "--screenshot") {
            const std::string* v = value();
            if (!v) return arg + " needs a value";
            std::string frame, file;
            ScreenshotRequest shot;
            // The tests run left to right, each relying on the one before: "120:shot.png" is
            // split, then 120 is parsed, then checked against 0.
            if (!SplitAtColon(*v, frame, file) || !ParseNumber(frame, shot.Frame) ||
                shot.Frame == 0 || file.empty())
                return "--screenshot takes FRAME:FILE.png (frames count from 1), not '" + *v + "'";
            shot.File = file;
            // Each --screenshot adds a request, while for the other options with a value the last
            // one given wins.
            options.Screenshots.push_back(shot);
        } else if (arg == "--battle" || arg == "--elements") {
            const std::string* v = value();
            if (!v) return arg + " needs a value";
            std::string a, l;
            int arc = 0, level = 0;
            // A level with a further colon fails here: "1:2:3" leaves "2:3", which is not a
            // number. "2:7" parses but is past the six levels of arc 2.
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
    if (options.Replay) {
        // A replay brings its own start, seed and input.
        if (options.Battle || options.ElementScreen || options.Seed || options.InputScript ||
            options.Record)
            return "--replay plays the start, seed and input it recorded: it takes no --battle, "
                   "--elements, --seed, --input or --record";
        // --stats has no such condition and may be used with a window.
        if (options.Verify && !options.Headless)
            return "--verify checks a replay as fast as it can: give --headless as well";
    } else if (options.Verify || options.Stats) {
        // When both were given without a replay, the message names --verify.
        return std::string(options.Verify ? "--verify" : "--stats") + " needs --replay FILE";
    }
    // A screenshot of a frame that is never run would silently never be written.
    if (options.Frames)
        for (const ScreenshotRequest& shot : options.Screenshots)
            if (shot.Frame > *options.Frames) {
                // The last frame itself is allowed: with --frames 100 a screenshot of frame 100
                // passes and one of 101 is refused.
                return "--screenshot " + std::to_string(shot.Frame) + ":" + shot.File.string() +
                       " is past the last frame (--frames " + std::to_string(*options.Frames) +
                       "): it would never be taken";
            }
    parsed = std::move(options);
    return std::nullopt;
}

std::string LaunchVersion() {
    // ZELK_VERSION must be a string literal, since it is joined to its neighbours at compile time.
    return "zelk " ZELK_VERSION "\n";
}

} // namespace zelk
