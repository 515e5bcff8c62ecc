#include "platform/stop_signals.h"

#include <SDL.h>
#include <csignal>
#include <initializer_list>

namespace zelk {

namespace {

// The one piece of process state a signal handler may write.
volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int sig) {
    if (stopSignal != 0) {
        // Asked twice: the player means it.
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    stopSignal = sig;
}

} // namespace

void CatchStopSignals() {
    // SDL would turn the signals into a quit event, and only while its video runs.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT})
        sigaction(sig, &action, nullptr);
}

int StopSignal() {
    return stopSignal;
}

void ReleaseStopSignals() {
    for (int sig : {SIGTERM, SIGINT})
        std::signal(sig, SIG_DFL);
}

void EndByStopSignal() {
    if (int sig = stopSignal) {
        ReleaseStopSignals();
        std::raise(sig);
    }
}

} // namespace zelk
