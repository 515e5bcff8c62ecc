#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zelk {

// What the command line asks of this run.
struct LaunchOptions {
    std::optional<uint64_t> Seed; // --seed N: a reproducible run
    bool ShowHelp = false;
};

// Parses the arguments after the program name; sets `error` and returns nullopt when an
// argument is not understood.
std::optional<LaunchOptions> ParseLaunchOptions(const std::vector<std::string>& args,
                                                std::string& error);

// The --help text.
std::string LaunchHelp();

} // namespace zelk
