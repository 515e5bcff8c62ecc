#include "shell/launch_options.h"

#include <gtest/gtest.h>

using namespace zelk;

TEST(LaunchOptions, SeedAndErrors) {
    std::string error;
    auto options = ParseLaunchOptions({"--seed", "1234"}, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->Seed, 1234u);
    EXPECT_FALSE(ParseLaunchOptions({}, error)->Seed);

    for (auto args : std::vector<std::vector<std::string>>{
             {"--seed"}, {"--seed", "12x"}, {"--seed", "-1"}, {"--bogus"}}) {
        error.clear();
        EXPECT_FALSE(ParseLaunchOptions(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}
