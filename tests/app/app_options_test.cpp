// The command line: numbers in their range, exclusive options, the window size.

#include "app/app_options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace holdout {
namespace {

// The program's name goes in first because the parser, like main, takes element 0 for it. It must
// be inserted before the pointers are collected, since growing the vector moves the strings and
// would leave the pointers dangling. The strings live in the by-value parameter, so they last
// through the call.
ParsedOptions parse(std::vector<std::string> args) {
    args.insert(args.begin(), "holdout");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return parse_app_options(static_cast<int>(argv.size()), argv.data());
}

// The large numbers are each one past the end of their type: 2^64 for the seed, 2^63 for the
// frames and 2^31 for autoplay. A parser that wrapped them would accept them as 0 or a negative
// number. Of the dates, 2026-02-30 has the right form but isn't in the calendar, while 2026-2-3
// lacks its leading zeros; both get the same message.
TEST(AppOptions, BadNumbersExitWithAShortMessageNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--seed", "-1"}, "--seed: must be at least 0"},
        {{"--seed", "18446744073709551616"}, "--seed: must be at most 18446744073709551615"},
        {{"--seed", "0x10"}, "--seed: 0x10 is not a whole number"},
        {{"--frames", "0"}, "--frames: must be at least 1"},
        {{"--frames", "-3"}, "--frames: must be at least 1"},
        {{"--frames", "9223372036854775808"}, "--frames: must be at most 9223372036854775807"},
        {{"--frames", "abc"}, "--frames: abc is not a number"},
        {{"--frames", "1.5"}, "--frames: 1.5 is not a whole number"},
        {{"--autoplay", "2147483648"}, "--autoplay: must be at most 2147483647"},
        {{"--autoplay", "many"}, "--autoplay: many is not a number"},
        {{"--mission-timeout", "0.5"}, "--mission-timeout: must be at least 1"},
        {{"--bot", "robot"}, "--bot: robot not in {expert,novice}"},
        {{"--date", "2026-02-30"}, "--date: 2026-02-30 is not a date of the form YYYY-MM-DD"},
        {{"--date", "2026-2-3"}, "--date: 2026-2-3 is not a date of the form YYYY-MM-DD"},
        {{"--date", "saturday"}, "--date: saturday is not a date of the form YYYY-MM-DD"},
    };
    for (const Case& c : cases) {
        // Reads two arguments, so each case needs an option and a value.
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        ParsedOptions parsed = parse(c.args);
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.exit_code, 2);
        // Searching backwards from position 0 can match only at the start, so the message must
        // begin with the expected text but may go on after it.
        EXPECT_EQ(parsed.message.rfind(c.message, 0), 0u) << parsed.message;
        EXPECT_LT(parsed.message.size(), 120u) << "short: " << parsed.message;
    }
}

// The counterpart of the refused numbers: the last value inside each range must come through
// exactly, which it wouldn't if it passed through a double on the way.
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

// Both orders are tried because the exclusion must hold whichever option is read first. The
// message may name the pair either way round, so either wording is accepted.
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

TEST(AppOptions, OfflineAndOnlineCannotBothBePinned) {
    ParsedOptions parsed = parse({"--offline", "--online"});
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exit_code, 2);
    EXPECT_NE(parsed.message.find("excludes"), std::string::npos) << parsed.message;
}

TEST(AppOptions, APinnedDateAndNetworkAreKept) {
    // A leap day, which a check with a fixed 28 days for February would refuse.
    ParsedOptions parsed = parse({"--online", "--date", "2024-02-29"});
    ASSERT_TRUE(parsed.options) << parsed.message;
    EXPECT_TRUE(parsed.options->online);
    EXPECT_EQ(parsed.options->date, "2024-02-29");
}

TEST(AppOptions, GoodNumbersAreTaken) {
    ParsedOptions parsed =
        parse({"--frames", "1", "--autoplay", "0", "--bot", "novice", "--mission-timeout", "90"});
    ASSERT_TRUE(parsed.options) << parsed.message;
    EXPECT_EQ(parsed.options->frames, 1);
    EXPECT_EQ(parsed.options->autoplay, 0);
    EXPECT_EQ(parsed.options->bot, "novice");
    EXPECT_EQ(parsed.options->mission_timeout, 90.0);
    // With no arguments the bot has a default, but the mission timeout stays empty, so that a
    // caller can tell a limit that was given from none at all.
    ParsedOptions defaults = parse({});
    ASSERT_TRUE(defaults.options);
    EXPECT_EQ(defaults.options->bot, "expert");
    EXPECT_FALSE(defaults.options->mission_timeout) << "game.json's limit holds";
}

// The width and height are compared only when the text is valid; the zeros in the other rows are
// fillers.
struct SizeCase {
    const char* text;
    bool valid;
    int width, height;
};

// The refused texts cover a capital X, a missing side, a third number, a sign and sizes out of
// range. 64x64 passes and 32x32 doesn't, so the smallest allowed size lies between them.
TEST(AppOptions, TheWindowSizeIsWidthByHeightInPixelsAndABadOneIsAUsageError) {
    const SizeCase cases[] = {
        {"1920x1080", true, 1920, 1080}, {"2400x1080", true, 2400, 1080}, {"1024x768", true, 1024, 768},
        {"64x64", true, 64, 64},         {"1920X1080", false, 0, 0},      {"1920x", false, 0, 0},
        {"x1080", false, 0, 0},          {"1920x1080x2", false, 0, 0},    {"-1920x1080", false, 0, 0},
        {"32x32", false, 0, 0},          {"99999x1080", false, 0, 0},     {"wide", false, 0, 0},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.text);
        ParsedOptions parsed = parse({"--window-size", c.text});
        // Stops the test on a mismatch, since the lines below would otherwise read options that
        // aren't there.
        ASSERT_EQ(parsed.options.has_value(), c.valid) << parsed.message;
        if (c.valid) {
            EXPECT_EQ(parsed.options->window_size.width, c.width);
            EXPECT_EQ(parsed.options->window_size.height, c.height);
        } else {
            EXPECT_EQ(parsed.exit_code, 2);
            EXPECT_NE(parsed.message.find("--window-size"), std::string::npos) << parsed.message;
        }
    }
    // Without the option the window is 1280 x 720, not an empty size.
    ParsedOptions plain = parse({});
    ASSERT_TRUE(plain.options);
    EXPECT_EQ(plain.options->window_size.width, 1280);
    EXPECT_EQ(plain.options->window_size.height, 720);
}

// A report makes no sense without autoplay runs, and a seed count makes none without a report, so
// each missing partner is an error. Naming a bot is refused beside a report, even though novice is
// a valid bot by itself. The seed count runs from 1 to 100, tried just outside at 0 and 101.
TEST(AppOptions, TheBalanceReportNeedsAutoplayAndPlaysBothBotsItself) {
    struct Case {
        std::vector<std::string> args;
        const char* message;  // found in the error
    };
    const Case cases[] = {
        {{"--report", "r.html"}, "--report requires --autoplay"},
        {{"--autoplay", "2", "--report", "r.html", "--bot", "novice"}, "excludes"},
        {{"--autoplay", "2", "--report-seeds", "2"}, "--report-seeds requires --report"},
        {{"--autoplay", "2", "--report", "r.html", "--report-seeds", "0"},
         "--report-seeds: must be at least 1"},
        {{"--autoplay", "2", "--report", "r.html", "--report-seeds", "101"},
         "--report-seeds: must be at most 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        ParsedOptions parsed = parse(c.args);
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.exit_code, 2);
        // Found anywhere in the text and not only at its start, because the word "excludes" comes
        // after an option's name.
        EXPECT_NE(parsed.message.find(c.message), std::string::npos) << parsed.message;
    }
    ParsedOptions parsed = parse({"--autoplay", "15", "--report", "r.html", "--report-seeds", "5"});
    ASSERT_TRUE(parsed.options) << parsed.message;
    EXPECT_EQ(parsed.options->report, "r.html");
    EXPECT_EQ(parsed.options->report_seeds, 5);
    // Without --report-seeds the count is 3.
    EXPECT_EQ(parse({"--autoplay", "1", "--report", "r.html"}).options->report_seeds, 3);
}

}  // namespace
}  // namespace holdout
