/*
 * Runs the program through RunGame and judges it by exit status and output: 0 when it only prints
 * information, 2 for an unknown option, 1 for an input script that cannot be used.
 */
#include "run_game.h"

using namespace zelk::test_support;

namespace {

using CommandLineTest = GameRunTest;

TEST_F(CommandLineTest, HelpListsTheOptionsForRunsWithoutAPerson) {
    RunResult r = RunGame("--help");
    EXPECT_EQ(r.status, 0);
    // A failed EXPECT_NE does not end the loop, so one run names every option the help lacks.
    for (const char* option : {"--headless", "--virtual-clock", "--frames", "--input",
                               "--screenshot", "--battle", "--windowed", "--scale", "--seed"})
        EXPECT_NE(r.output.find(option), std::string::npos) << option;
}

TEST_F(CommandLineTest, VersionNamesTheProgramAndItsVersion) {
    RunResult r = RunGame("--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, "zelk " ZELK_VERSION "\n");
}

TEST_F(CommandLineTest, AnUnknownOptionIsRefused) {
    RunResult r = RunGame("--bogus");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("unknown option '--bogus'"), std::string::npos) << r.output;
}

TEST_F(CommandLineTest, AWrongInputScriptIsNamedWithItsLine) {
    // The first line is valid, so the 2 in the message shows that lines are counted from 1.
    std::string script = Write("in.txt", "1 mouse 5 5\n2 key Nokey down\n");
    RunResult r = RunGame("--headless --virtual-clock --frames 3 --input " + script);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find(script + " line 2: no key is named 'Nokey'"), std::string::npos)
        << r.output;
    r = RunGame("--headless --frames 3 --input " + Path("missing.txt"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("missing.txt cannot be opened"), std::string::npos) << r.output;
}

} // namespace
