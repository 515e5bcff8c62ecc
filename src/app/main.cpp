#include "platform/paths.h"
#include "shell/game.h"
#include "shell/startup.h"

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    std::string error;
    auto options = zelk::ParseLaunchOptions({argv + 1, argv + argc}, error);
    if (!options) {
        std::fprintf(stderr, "zelk: %s\n", error.c_str());
        return 2;
    }
    if (options->ShowHelp || options->ShowVersion) {
        std::fputs((options->ShowHelp ? zelk::LaunchHelp() : zelk::LaunchVersion()).c_str(),
                   stdout);
        return 0;
    }
    // The game state is large; it lives on the heap for the whole run.
    auto game = std::make_unique<zelk::Game>();
    game->Form.AppPath = zelk::ProgramDirectory();
    return zelk::Form_Load(*game, *options);
}
