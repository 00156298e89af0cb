/*
 * Checks how the default data directory is chosen from the two environment values, passed in as
 * arguments so that the real environment plays no part.
 */
#include "app/data_directory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/engine/log.h"

namespace holdout {
namespace {

TEST(DataDirectory, DefaultsFollowTheBaseDirectoryRules) {
    struct Case {
        const char* xdg_data_home;
        const char* home;
        std::optional<std::string> directory;
        bool warned;
    };
    // An empty XDG_DATA_HOME counts as unset and gives no warning. A relative one is passed over
    // with a warning, and HOME decides; without HOME there is no directory.
    const Case cases[] = {
        {"/data/xdg", "/home/ana", "/data/xdg/holdout", false},
        {nullptr, "/home/ana", "/home/ana/.local/share/holdout", false},
        {"", "/home/ana", "/home/ana/.local/share/holdout", false},
        {"rel/xdg", "/home/ana", "/home/ana/.local/share/holdout", true},
        {"./xdg", nullptr, std::nullopt, true},
        {nullptr, nullptr, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg_data_home ? c.xdg_data_home : "(unset)");
        // A new capture per case, so one case's warning cannot satisfy the next.
        LogCapture log;
        auto directory = default_data_directory(c.xdg_data_home, c.home);
        EXPECT_EQ(directory ? std::optional<std::string>(directory->string()) : std::nullopt, c.directory);
        EXPECT_EQ(log.contains("XDG_DATA_HOME is not an absolute path"), c.warned);
        if (c.warned) {
            EXPECT_TRUE(log.contains(c.xdg_data_home)) << "the warning shows the value";
        }
    }
}

}  // namespace
}  // namespace holdout
