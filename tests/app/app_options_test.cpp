// The command line: the window size option.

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

struct SizeCase {
    const char* text;
    bool valid;
    int width, height;
};

TEST(AppOptions, TheWindowSizeIsWidthByHeightInPixelsAndABadOneIsAUsageError) {
    const SizeCase cases[] = {
        {"1920x1080", true, 1920, 1080},
        {"2400x1080", true, 2400, 1080},
        {"1024x768", true, 1024, 768},
        {"64x64", true, 64, 64},
        {"1920X1080", false, 0, 0},
        {"1920x", false, 0, 0},
        {"x1080", false, 0, 0},
        {"1920x1080x2", false, 0, 0},
        {"-1920x1080", false, 0, 0},
        {"32x32", false, 0, 0},
        {"99999x1080", false, 0, 0},
        {"wide", false, 0, 0},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.text);
        ParsedOptions parsed = parse({"--window-size", c.text});
        ASSERT_EQ(parsed.options.has_value(), c.valid) << parsed.message;
        if (c.valid) {
            EXPECT_EQ(parsed.options->window_size.width, c.width);
            EXPECT_EQ(parsed.options->window_size.height, c.height);
        } else {
            EXPECT_EQ(parsed.exit_code, 2);
            EXPECT_NE(parsed.message.find("--window-size"), std::string::npos) << parsed.message;
        }
    }
    ParsedOptions plain = parse({});
    ASSERT_TRUE(plain.options);
    EXPECT_EQ(plain.options->window_size.width, 1280);
    EXPECT_EQ(plain.options->window_size.height, 720);
}

}  // namespace
}  // namespace holdout
