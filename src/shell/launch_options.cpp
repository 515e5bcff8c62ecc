#include "shell/launch_options.h"

#include <charconv>

namespace zelk {

namespace {

template <typename T> bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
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
        if (arg == "--help" || arg == "-h") {
            options.ShowHelp = true;
        } else if (arg == "--seed") {
            const std::string* v = value();
            uint64_t seed = 0;
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, seed)) {
                error = "--seed takes a whole number, not '" + *v + "'";
                return std::nullopt;
            }
            options.Seed = seed;
        } else {
            error = "unknown option '" + arg + "' (see --help)";
            return std::nullopt;
        }
    }
    return options;
}

std::string LaunchHelp() {
    return "Usage: zelk [OPTION]...\n"
           "Two gods fight over a world of elements, mana and manastones.\n"
           "\n"
           "  --seed N    seed the random generator with N, for a reproducible run\n"
           "  --help      show this help\n";
}

} // namespace zelk
