/*
 * Checks how the game finds its data folder and the folder of its own program. Most cases build a
 * small tree under the test's temporary folder and pass its bin folder as the program's place.
 * With no folder from the command line, bin/data is tried before share/holdout, and a place counts
 * only if it holds game.json as a file; otherwise the error text is filled.
 */
#include "app/assets_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace holdout {
namespace {

namespace fs = std::filesystem;

// A prefix with the program in bin/ and the given entries; a name ending in '/' is a folder.
fs::path prefix_with(const std::string& name, const std::vector<std::string>& entries) {
    fs::path prefix = fs::path(::testing::TempDir()) / ("assets_directory_test_" + name);
    // A game.json left by an earlier run could turn a case that expects nothing into a find. Names
    // must differ between cases, as each one wipes its own folder.
    fs::remove_all(prefix);
    fs::create_directories(prefix / "bin");
    for (const std::string& entry : entries) {
        if (entry.ends_with('/')) {
            fs::create_directories(prefix / entry);
            continue;
        }
        // A file stream doesn't create missing folders, so they are made first.
        fs::create_directories((prefix / entry).parent_path());
        std::ofstream(prefix / entry) << "{}";
    }
    return prefix;
}

TEST(AssetsDirectory, TheFirstPlaceThatHoldsTheGameDataWins) {
    struct Case {
        const char* name;
        std::vector<std::string> entries;
        const char* found;  // relative to the prefix; nullptr: none
    };
    const Case cases[] = {
        {"build_tree", {"bin/data/game.json"}, "bin/data"},
        {"installed", {"share/holdout/game.json"}, "share/holdout"},
        {"both", {"bin/data/game.json", "share/holdout/game.json"}, "bin/data"},
        {"beside_without_config", {"bin/data/textures/wall.png", "share/holdout/game.json"}, "share/holdout"},
        {"config_is_a_folder", {"bin/data/game.json/", "share/holdout/textures/"}, nullptr},
        {"other_game", {"share/other/game.json"}, nullptr},
        {"nothing", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path prefix = prefix_with(c.name, c.entries);
        std::string error;
        auto found = find_assets_directory(std::nullopt, prefix / "bin", &error);
        if (c.found) {
            ASSERT_TRUE(found) << error;
            EXPECT_EQ(*found, prefix / c.found);
        } else {
            EXPECT_FALSE(found);
            // The error must name both files that were looked for and the option that settles it.
            EXPECT_NE(error.find((prefix / "bin/data/game.json").string()), std::string::npos) << error;
            EXPECT_NE(error.find((prefix / "share/holdout/game.json").string()), std::string::npos) << error;
            EXPECT_NE(error.find("--assets"), std::string::npos) << error;
        }
    }
}

TEST(AssetsDirectory, AFolderOnTheCommandLineIsTakenAsItIs) {
    // The folder "mine" is never created, and a good one lies in bin/data; the request still wins,
    // unchecked and without falling back.
    fs::path prefix = prefix_with("requested", {"bin/data/game.json"});
    std::string error;
    EXPECT_EQ(find_assets_directory(prefix / "mine", prefix / "bin", &error), prefix / "mine");
    EXPECT_EQ(find_assets_directory(prefix / "mine", std::nullopt, &error), prefix / "mine");
}

TEST(AssetsDirectory, AnUnknownProgramFolderAsksForTheDataFolder) {
    std::string error;
    EXPECT_FALSE(find_assets_directory(std::nullopt, std::nullopt, &error));
    EXPECT_NE(error.find("--assets"), std::string::npos) << error;
}

TEST(AssetsDirectory, TheProgramFolderHoldsTheRunningProgram) {
    auto dir = program_directory();
    ASSERT_TRUE(dir);
    // Depends on the test program being named holdout_tests.
    EXPECT_TRUE(fs::is_regular_file(*dir / "holdout_tests")) << dir->string();
}

}  // namespace
}  // namespace holdout
