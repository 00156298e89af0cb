#include "app/app_options.h"

#include <gtest/gtest.h>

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

TEST(AppOptions, BadNumbersExitWithAShortMessageNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--frames", "0"}, "--frames: must be at least 1"},
        {{"--frames", "-3"}, "--frames: must be at least 1"},
        {{"--frames", "abc"}, "--frames: abc is not a number"},
        {{"--frames", "1.5"}, "--frames: 1.5 is not a whole number"},
        {{"--autoplay", "many"}, "--autoplay: many is not a number"},
        {{"--mission-timeout", "0.5"}, "--mission-timeout: must be at least 1"},
        {{"--bot", "robot"}, "--bot: robot not in {expert,novice}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        ParsedOptions parsed = parse(c.args);
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.exit_code, 2);
        EXPECT_EQ(parsed.message.rfind(c.message, 0), 0u) << parsed.message;
        EXPECT_LT(parsed.message.size(), 120u) << "short: " << parsed.message;
    }
}

TEST(AppOptions, GoodNumbersAreTaken) {
    ParsedOptions parsed = parse({"--frames", "1", "--autoplay", "0", "--bot", "novice", "--mission-timeout", "90"});
    ASSERT_TRUE(parsed.options) << parsed.message;
    EXPECT_EQ(parsed.options->frames, 1);
    EXPECT_EQ(parsed.options->autoplay, 0);
    EXPECT_EQ(parsed.options->bot, "novice");
    EXPECT_EQ(parsed.options->mission_timeout, 90.0);
    ParsedOptions defaults = parse({});
    ASSERT_TRUE(defaults.options);
    EXPECT_EQ(defaults.options->bot, "expert");
    EXPECT_FALSE(defaults.options->mission_timeout) << "game.json's limit holds";
}

}  // namespace
}  // namespace holdout
