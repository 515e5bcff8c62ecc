#include "core/fatal_error.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/stop_signals.h"
#include "shell/game.h"
#include "shell/startup.h"

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    zelk::LaunchOptions options;
    if (auto error = zelk::ParseLaunchOptions({argv + 1, argv + argc}, options)) {
        std::fprintf(stderr, "zelk: %s\n", error->c_str());
        return 2;
    }
    if (options.ShowHelp || options.ShowVersion) {
        std::fputs((options.ShowHelp ? zelk::LaunchHelp() : zelk::LaunchVersion()).c_str(), stdout);
        return 0;
    }
    // SIGTERM and SIGINT end the main loop; the program then ends as after its last frame.
    zelk::CatchStopSignals();
    // The game state is large; it lives on the heap for the whole run.
    auto game = std::make_unique<zelk::Game>();
    int status = 0;
    try {
        game->Install = zelk::FindInstallation(zelk::ProgramDirectory());
        game->Data.SetAppPath(game->Install.Data);
        status = zelk::Form_Load(*game, options);
        game.reset();
    } catch (const zelk::FatalError& fatal) {
        // The one way out of an error the game cannot go on from: ending the game closes the
        // display and audio and removes the private temporary directory, then the player is
        // told, in a message box too unless the run is headless.
        game.reset();
        zelk::EndByStopSignal(); // a player who asked to stop needs no message
        zelk::ReleaseStopSignals();
        zelk::ShowFatalMessage(fatal.what(), !options.Headless);
        return 1;
    }
    zelk::EndByStopSignal();
    return status;
}
