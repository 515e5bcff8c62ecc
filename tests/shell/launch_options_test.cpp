/*
 * Checks how command-line arguments become LaunchOptions, and that the option table and the help
 * text agree with the parser. Nearly every test goes through Parse, which turns a refusal into an
 * empty optional and a message. The tests reuse one error string over several calls, and a
 * successful parse leaves it as it was, so a check on the message needs it cleared or freshly
 * written by a refused call. The OptionTable tests walk the table and feed its entries back to the
 * parser, then check the line breaking of the help.
 */
#include "shell/launch_options.h"
#include "shell/option_table.h"

#include <gtest/gtest.h>
#include <map>
#include <sstream>

using namespace zelk;

namespace {

// The options parsed, or nothing with `error` saying why.
std::optional<LaunchOptions> Parse(const std::vector<std::string>& args, std::string& error) {
    LaunchOptions options;
    // A returned string means refusal and an empty result means success, so the branch is taken on
    // failure. Whatever options holds by then is dropped.
    if (auto refused = ParseLaunchOptions(args, options)) {
        error = *refused;
        return std::nullopt;
    }
    return options;
}

} // namespace

TEST(LaunchOptions, SeedAndErrors) {
    std::string error;
    auto options = Parse({"--seed", "1234"}, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->Seed, 1234u);
    // An empty command line is valid, and the unchecked arrow relies on that.
    EXPECT_FALSE(Parse({}, error)->Seed);

    // In turn: a missing value, letters after the digits, a negative number and an unknown option.
    for (auto args : std::vector<std::vector<std::string>>{
             {"--seed"}, {"--seed", "12x"}, {"--seed", "-1"}, {"--bogus"}}) {
        // Without this, the message of an earlier round would satisfy the check below.
        error.clear();
        EXPECT_FALSE(Parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

// A replay brings its own start, seed and input; checking it is done headless.
TEST(LaunchOptions, ReplayAndItsCompanions) {
    std::string error;
    auto o = Parse({"--replay", "a.replay", "--headless", "--verify"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->Replay, "a.replay");
    EXPECT_TRUE(o->Verify);
    // Recording may go with a chosen battle, while the first refused case below shows that
    // replaying may not.
    auto r = Parse({"--record", "b.replay", "--battle", "1:2"}, error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->Record, "b.replay");
    // The first four lists join a replay with something it excludes. The others lack something:
    // --verify without --headless, --verify without a replay, --stats by itself, and --replay
    // without its file.
    const std::vector<std::string> refused[] = {
        {"--replay", "a.replay", "--battle", "1:1"},
        {"--replay", "a.replay", "--seed", "3"},
        {"--replay", "a.replay", "--input", "x"},
        {"--replay", "a.replay", "--record", "b"},
        {"--replay", "a.replay", "--verify"},
        {"--verify", "--headless"},
        {"--stats"},
        {"--replay"},
    };
    for (const auto& args : refused)
        EXPECT_FALSE(Parse(args, error)) << args.back();
}

TEST(LaunchOptions, RunsWithoutAPerson) {
    std::string error;
    // The 40 frames have to cover both screenshots, at 3 and 12, because one past the last frame
    // is refused.
    auto o = Parse({"--headless", "--virtual-clock", "--frames", "40", "--input", "in.txt",
                    "--screenshot", "3:a.png", "--screenshot", "12:b/c.png", "--battle", "2:3"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->Headless);
    EXPECT_TRUE(o->VirtualClock);
    EXPECT_EQ(o->Frames, 40u);
    EXPECT_EQ(o->InputScript, std::filesystem::path("in.txt"));
    // Repeated --screenshot options add up in the order given. The assertion stops the test before
    // index 1 could read past a shorter list.
    ASSERT_EQ(o->Screenshots.size(), 2u);
    EXPECT_EQ(o->Screenshots[1].Frame, 12u);
    EXPECT_EQ(o->Screenshots[1].File, std::filesystem::path("b/c.png"));
    EXPECT_EQ(o->Battle, (std::pair{2, 3}));
    EXPECT_FALSE(o->ElementScreen);

    // Parsed separately, since --battle and --elements exclude each other.
    auto e = Parse({"--elements", "3:6"}, error);
    ASSERT_TRUE(e) << error;
    EXPECT_EQ(e->ElementScreen, (std::pair{3, 6}));
    EXPECT_FALSE(e->Battle);

    auto w = Parse({"--scale", "2"}, error);
    ASSERT_TRUE(w);
    // --scale alone turns the window on; no other option asked for it.
    EXPECT_TRUE(w->Windowed);
    EXPECT_EQ(w->Scale, 2);

    // Frames count from 1, so 0 is refused for --frames and --screenshot alike. Level 1:9 is past
    // the eight of arc 1, 2:7 past the six of arc 2, and there is no arc 0 or 4. The last two
    // lists break one rule in both orders (6 > 5 and 9 > 8), so the check must not depend on which
    // option comes first.
    for (auto args :
         std::vector<std::vector<std::string>>{{"--frames", "x"},
                                               {"--frames", "0"},
                                               {"--screenshot", "3"},
                                               {"--screenshot", "0:a.png"},
                                               {"--screenshot", "3:"},
                                               {"--battle", "1:9"},
                                               {"--battle", "2:7"},
                                               {"--battle", "4:1"},
                                               {"--battle", "1"},
                                               {"--elements", "1:9"},
                                               {"--elements", "0:1"},
                                               {"--battle", "1:1", "--elements", "1:2"},
                                               {"--scale", "0"},
                                               {"--input"},
                                               {"--frames", "5", "--screenshot", "6:a.png"},
                                               {"--screenshot", "9:a.png", "--frames", "8"}}) {
        error.clear();
        EXPECT_FALSE(Parse(args, error)) << args[0] << " " << args.back();
        EXPECT_FALSE(error.empty());
    }
}

// The limit is inclusive: with --frames 5 a screenshot of frame 5 is accepted and one of frame 6
// refused, whichever option comes first.
TEST(LaunchOptions, AScreenshotOfTheLastFrameIsTaken) {
    std::string error;
    auto o = Parse({"--screenshot", "5:a.png", "--frames", "5"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->Screenshots.at(0).Frame, 5u);
    error.clear();
    EXPECT_FALSE(Parse({"--frames", "5", "--screenshot", "6:a.png"}, error));
    EXPECT_NE(error.find("past the last frame (--frames 5)"), std::string::npos) << error;
}

TEST(LaunchOptions, TheHelpAndTheBattleErrorNameEveryArcsLevels) {
    std::string error;
    EXPECT_TRUE(Parse({"--version"}, error)->ShowVersion);
    // One past arc 3's six levels. The message stays in error for the loop below, which expects
    // the same ranges in it as in the help.
    EXPECT_FALSE(Parse({"--battle", "3:7"}, error));
    for (const std::string& text : {LaunchHelp(), error})
        for (const char* range :
             {"arc 1 (the opening arc): levels 1 to 8", "arc 2 (the good arc): levels 1 to 6",
              "arc 3 (the evil arc): levels 1 to 6"})
            EXPECT_NE(text.find(range), std::string::npos) << range << " in\n" << text;
    // Every level the help offers is accepted.
    for (int arc = 1; arc <= 3; ++arc)
        for (int level = 1; level <= LevelsInArc(arc); ++level) {
            std::string value = std::to_string(arc) + ":" + std::to_string(level);
            EXPECT_TRUE(Parse({"--battle", value}, error)) << value << ": " << error;
        }
}

// The option table is what --help and the manual page show: every option in it is one the
// command line understands, with a value of the kind it names.
TEST(OptionTable, EveryOptionItShowsIsUnderstood) {
    // Keyed by the argument name the table shows. A sample must suit every option that uses its
    // name, so 1:1 has to be a valid battle and a valid element screen. A new argument name needs
    // an entry here.
    const std::map<std::string_view, std::string> samples = {
        {"N", "2"}, {"ARC:LEVEL", "1:1"}, {"FILE", "/tmp/zelk-options"}, {"N:FILE", "1:a.png"}};
    size_t count = 0;
    for (const OptionSection& section : OptionSections())
        for (const OptionHelp& option : section.Options) {
            std::vector<std::string> args = {std::string(option.Name)};
            if (!option.Argument.empty()) {
                // Stops with the unknown name before at() would throw on it.
                ASSERT_TRUE(samples.count(option.Argument)) << option.Argument;
                args.push_back(samples.at(option.Argument));
            }
            // The options that only qualify another come with it.
            if (option.Name == "--verify" || option.Name == "--stats")
                args.insert(args.end(), {"--replay", "/tmp/zelk-options.replay", "--headless"});
            std::string error;
            EXPECT_TRUE(Parse(args, error)) << option.Name << ": " << error;
            EXPECT_NE(LaunchHelp().find(std::string(option.Name)), std::string::npos)
                << option.Name;
            ++count;
        }
    // With an empty table the loops above would check nothing and still pass.
    EXPECT_GT(count, 10u);
}

// The options' part of the help, which the table lays out, fits a terminal.
TEST(OptionTable, TheOptionsInTheHelpFitATerminal) {
    std::istringstream help(LaunchHelp());
    // The search from position 0 matches only at the start of a line, so measuring ends at the
    // first line that begins with "While playing"; the lines from there on may be longer.
    for (std::string line; std::getline(help, line) && line.rfind("While playing", 0) != 0;)
        EXPECT_LE(line.size(), 80u) << line;
}

TEST(OptionTable, WrapHelpLinesBreaksAtSpacesAndKeepsEveryWord) {
    // "one two" takes 7 of the 9 columns. "three four" would need 10, one too many, so each word
    // gets its own line.
    EXPECT_EQ(WrapHelpLines("one two three four", 9),
              (std::vector<std::string>{"one two", "three", "four"}));
    // A run of spaces becomes one even where nothing has to be broken.
    EXPECT_EQ(WrapHelpLines("a  b", 80), (std::vector<std::string>{"a b"}));
    // A word longer than the width stands alone rather than being cut.
    EXPECT_EQ(WrapHelpLines("x --trace-opponent y", 5),
              (std::vector<std::string>{"x", "--trace-opponent", "y"}));
    // Empty text gives no lines, not one empty line.
    EXPECT_TRUE(WrapHelpLines("", 10).empty());
}
