#include "platform/stop_signals.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zelk;

namespace {

struct Ending {
    bool cleanedUp = false; // the program ran on after the signals, to its clean-up
    int status = 0;         // the wait status its parent sees
};

// In a child process: a program that catches the stop signals is sent `sig` `times` times,
// then cleans up (it tells the parent through a pipe) and ends.
Ending EndingAfter(int sig, int times) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        CatchStopSignals();
        for (int i = 0; i < times; ++i)
            kill(getpid(), sig);
        if (StopSignal() == sig) (void)!write(fds[1], "c", 1);
        EndByStopSignal();
        _exit(4); // never reached: the signal ends the program
    }
    close(fds[1]);
    Ending e;
    char c = 0;
    e.cleanedUp = read(fds[0], &c, 1) == 1;
    close(fds[0]);
    waitpid(child, &e.status, 0);
    return e;
}

TEST(StopSignals, OneAsksToStopTwoEndAtOnceEitherEndsByThatSignal) {
    for (int sig : {SIGTERM, SIGINT})
        for (int times : {1, 2}) {
            Ending e = EndingAfter(sig, times);
            EXPECT_EQ(e.cleanedUp, times == 1) << "signal " << sig << " sent " << times;
            EXPECT_TRUE(WIFSIGNALED(e.status) && WTERMSIG(e.status) == sig)
                << "signal " << sig << " sent " << times << " times: wait status " << e.status;
        }
}

TEST(StopSignals, NoneWhenNoneCame) {
    pid_t child = fork();
    if (child == 0) {
        CatchStopSignals();
        EndByStopSignal();
        _exit(StopSignal() == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

} // namespace
