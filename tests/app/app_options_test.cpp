#include "app/app_options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace holdout {
namespace {

ParsedOptions parse(std::vector<std::string> args) {
    args.insert(args.begin(), "holdout");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return parse_app_options(static_cast<int>(argv.size()), argv.data());
}

TEST(AppOptions, NumbersOutOfTheirRangeExitWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--seed", "-1"}, "--seed: -1 is not a whole number from 0 to 18446744073709551615"},
        {{"--seed", "18446744073709551616"},
         "--seed: 18446744073709551616 is not a whole number from 0 to 18446744073709551615"},
        {{"--seed", "0x10"}, "--seed: 0x10 is not a whole number from 0 to 18446744073709551615"},
        {{"--frames", "0"}, "--frames: 0 is not a whole number from 1 to 9223372036854775807"},
        {{"--frames", "9223372036854775808"},
         "--frames: 9223372036854775808 is not a whole number from 1 to 9223372036854775807"},
        {{"--frames", "-5"}, "--frames: -5 is not a whole number from 1 to 9223372036854775807"},
        {{"--autoplay", "2147483648"}, "--autoplay: 2147483648 is not a whole number from 0 to 2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        ParsedOptions parsed = parse(c.args);
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.exit_code, 2);
        EXPECT_NE(parsed.message.find(c.message), std::string::npos) << parsed.message;
    }
}

TEST(AppOptions, NumbersAtTheEndsOfTheirRangeAreKept) {
    ParsedOptions parsed = parse({"--seed", "18446744073709551615", "--frames", "9223372036854775807"});
    ASSERT_TRUE(parsed.options) << parsed.message;
    EXPECT_EQ(parsed.options->seed, std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(parsed.options->frames, std::numeric_limits<int64_t>::max());

    parsed = parse({"--seed", "0", "--frames", "1", "--autoplay", "0"});
    ASSERT_TRUE(parsed.options) << parsed.message;
    EXPECT_EQ(parsed.options->seed, 0u);
    EXPECT_EQ(parsed.options->frames, 1);
}

TEST(AppOptions, AutoplayAndAScriptCannotPlayTogether) {
    const std::string script = HOLDOUT_TEST_DATA "/game.json";
    const std::vector<std::string> orders[] = {
        {"--autoplay", "2", "--script", script},
        {"--script", script, "--autoplay", "2"},
    };
    for (const auto& args : orders) {
        SCOPED_TRACE(args[0]);
        ParsedOptions parsed = parse(args);
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.exit_code, 2);
        bool named = parsed.message.find("--script excludes --autoplay") != std::string::npos ||
                     parsed.message.find("--autoplay excludes --script") != std::string::npos;
        EXPECT_TRUE(named) << parsed.message;
    }
}

}  // namespace
}  // namespace holdout
